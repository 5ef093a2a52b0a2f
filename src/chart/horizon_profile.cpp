// The skyline file's reader and the skyline's elevation between its points.
#include "chart/horizon_profile.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace heliotab::chart {
namespace {

constexpr std::string_view kSeparators = " \t,;";
constexpr std::size_t kLongestQuoted = 24;  // of a value quoted in an error

// A pair as the file gives it, with its line for the errors found once the whole file is read.
struct GivenPoint {
  HorizonPoint point;
  long line = 0;
  std::string azimuthText;
};

struct ReadError {
  std::string text;
};

// The value as an error quotes it: printable ASCII only, and not too long for one line.
std::string quotedValue(std::string_view value) {
  std::string text;
  for (const char c : value.substr(0, kLongestQuoted)) {
    text += c >= 0x20 && c < 0x7f ? c : '?';
  }
  if (value.size() > kLongestQuoted) {
    text += "...";
  }
  return "'" + text + "'";
}

// The file's name as an error gives it, with any control byte shown as '?'.
std::string printable(std::string name) {
  std::replace_if(
      name.begin(), name.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7f; }, '?');
  return name;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while ((at = line.find_first_not_of(kSeparators, at)) != std::string_view::npos) {
    const std::size_t end = std::min(line.find_first_of(kSeparators, at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

// A heading is any line whose first field cannot begin a number.
bool isHeading(std::string_view field) {
  const char c = field.front();
  return !(c >= '0' && c <= '9') && c != '-' && c != '+' && c != '.';
}

std::optional<double> numberOf(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
    text.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

class Reader {
 public:
  explicit Reader(std::string name) : name_(std::move(name)) {}

  void readLine(std::string_view line) {
    ++lineNumber_;
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> fields = fieldsOf(line);
    if (fields.empty()) {
      return;
    }
    if (isHeading(fields.front())) {
      if (!given_.empty() && !headingAfterPairs_) {
        headingAfterPairs_ = lineNumber_;
        headingText_ = std::string(line.substr(line.find_first_not_of(kSeparators)));
      }
      return;
    }
    if (headingAfterPairs_) {
      fail(*headingAfterPairs_,
           "expected an azimuth and an elevation, got " + quotedValue(headingText_));
    }
    const double azimuth = valueOf(fields[0], "an azimuth from -180 to 360", -180.0, 360.0);
    if (fields.size() < 2) {
      fail(lineNumber_, "expected an elevation after the azimuth " + quotedValue(fields[0]));
    }
    const double elevation = valueOf(fields[1], "an elevation from -90 to 90", -90.0, 90.0);
    given_.push_back({{azimuth, elevation}, lineNumber_, std::string(fields[0])});
  }

  HorizonProfile profile() const {
    if (given_.empty()) {
      throw ReadError{name_ + ": no azimuth and elevation pairs in it"};
    }
    const bool fromSouth = std::any_of(given_.begin(), given_.end(),
                                       [](const GivenPoint& g) { return g.point.azimuth < 0.0; });
    HorizonProfile profile;
    for (const GivenPoint& g : given_) {
      HorizonPoint point = g.point;
      if (fromSouth) {
        if (point.azimuth > 180.0) {
          fail(g.line,
               "expected an azimuth from -180 to 180 (the file counts from south, as "
               "its negative azimuths show), got " +
                   quotedValue(g.azimuthText));
        }
        point.azimuth += 180.0;
      }
      profile.points.push_back(point);
    }
    std::stable_sort(
        profile.points.begin(), profile.points.end(),
        [](const HorizonPoint& a, const HorizonPoint& b) { return a.azimuth < b.azimuth; });
    return profile;
  }

 private:
  [[noreturn]] void fail(long line, const std::string& what) const {
    throw ReadError{name_ + ": line " + std::to_string(line) + ": " + what};
  }

  double valueOf(std::string_view field, const std::string& expected, double lowest,
                 double highest) const {
    const std::optional<double> value = numberOf(field);
    if (!value || *value < lowest || *value > highest) {
      fail(lineNumber_, "expected " + expected + ", got " + quotedValue(field));
    }
    return *value;
  }

  std::string name_;
  long lineNumber_ = 0;
  std::optional<long> headingAfterPairs_;
  std::string headingText_;
  std::vector<GivenPoint> given_;
};

}  // namespace

double HorizonProfile::elevationAt(double azimuthDegrees) const {
  if (points.empty()) {
    return 0.0;
  }
  if (points.size() == 1) {
    return points.front().elevation;
  }
  double azimuth = std::fmod(azimuthDegrees, 360.0);
  if (azimuth < 0.0) {
    azimuth += 360.0;
  }
  const auto next = std::upper_bound(points.begin(), points.end(), azimuth,
                                     [](double a, const HorizonPoint& p) { return a < p.azimuth; });
  // The points on either side, one of them taken a turn round where the azimuth lies past the
  // last point or before the first.
  HorizonPoint before;
  HorizonPoint after;
  if (next == points.begin()) {
    before = {points.back().azimuth - 360.0, points.back().elevation};
    after = *next;
  } else if (next == points.end()) {
    before = points.back();
    after = {points.front().azimuth + 360.0, points.front().elevation};
  } else {
    before = *std::prev(next);
    after = *next;
  }
  const double t = (azimuth - before.azimuth) / (after.azimuth - before.azimuth);
  return before.elevation + t * (after.elevation - before.elevation);
}

HorizonProfileResult parseHorizonProfile(std::string_view text, const std::string& name) {
  HorizonProfileResult result;
  try {
    Reader reader(printable(name));
    while (!text.empty()) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      std::string_view line = text.substr(0, end);
      if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
      }
      reader.readLine(line);
      text.remove_prefix(std::min(end + 1, text.size()));
    }
    result.profile = reader.profile();
  } catch (const ReadError& error) {
    result.error = error.text;
  }
  return result;
}

HorizonProfileResult readHorizonProfile(const std::string& path) {
  // A folder opens as a file here, and reads as an empty one.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    return {{}, printable(path) + ": cannot read it (it is a folder)"};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    const int cause = errno;
    return {{},
            printable(path) + ": cannot read it (" + std::generic_category().message(cause) + ")"};
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) {
    return {{}, printable(path) + ": cannot read it"};
  }
  return parseHorizonProfile(contents.str(), path);
}

}  // namespace heliotab::chart
