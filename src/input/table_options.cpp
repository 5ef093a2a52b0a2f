// Reading the table command's options, each value checked in full.
#include "input/table_options.hpp"

#include <cstdlib>

#include "arithmetic/checked.hpp"

namespace heliotab::input {
namespace {

constexpr calendar::CivilDate kFirstDate{1901, 1, 1};
constexpr calendar::CivilDate kLastDate{2099, 12, 31};
constexpr int kMaxDays = 36600;
constexpr int kMaxStep = 720;

// An error of one option, written "--option: expected ..., got 'value'".
struct OptionError {
  std::string text;
};

[[noreturn]] void fail(std::string_view option, std::string_view expected, std::string_view value) {
  throw OptionError{std::string(option) + ": expected " + std::string(expected) + ", got '" +
                    std::string(value) + "'"};
}

bool allDigits(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// A whole number of at most six digits, or nothing.
std::optional<int> wholeNumber(std::string_view text) {
  if (!allDigits(text) || text.size() > 6) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

// [+|-]digits[.digits] with at least one digit; correctly rounded, as the switches read it.
std::optional<double> decimalNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  bool sawDigit = false;
  bool sawPoint = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      sawDigit = true;
    } else if (text[i] == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (!sawDigit) {
    return std::nullopt;
  }
  return std::strtod(std::string(text).c_str(), nullptr);
}

// A value held as binary32, as the switches store it. An overflow needs no report here: the
// clamped value is out of every range.
float asStoredFloat(double value) {
  return arithmetic::storedAs<float>(value).value;
}

// A signed number, or an unsigned one followed by the letter of either hemisphere (either
// case); the result is positive for `positive`.
std::optional<double> hemisphereNumber(std::string_view text, char positive, char negative) {
  if (text.empty()) {
    return std::nullopt;
  }
  char last = text.back();
  if (last >= 'a' && last <= 'z') {
    last = static_cast<char>(last - 'a' + 'A');
  }
  if (last != positive && last != negative) {
    return decimalNumber(text);
  }
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
    return std::nullopt;
  }
  const auto value = decimalNumber(digits);
  if (!value) {
    return std::nullopt;
  }
  return last == positive ? *value : -*value;
}

void readLatitude(std::string_view text, bool dms, TablePlace& place) {
  const auto value = hemisphereNumber(text, 'N', 'S');
  if (dms) {
    // The latitude question's range, on the value as stored.
    const float stored = value ? asStoredFloat(*value) : 0.0f;
    if (!value || stored < -89.999999 || stored > 89.999999) {
      fail("--lat", "DD.MMSS from -89.999999 to 89.999999 (or with N or S)", text);
    }
    place.latitudeDms = stored;
    return;
  }
  if (!value || !(*value > -90 && *value < 90)) {
    fail("--lat", "degrees from -90 to 90", text);
  }
  place.latitude = *value;
}

void readLongitude(std::string_view text, bool dms, TablePlace& place) {
  const auto value = hemisphereNumber(text, 'E', 'W');
  if (dms) {
    // The longitude question's range (west positive there: -179.999999 to 179.9999).
    const float stored = value ? asStoredFloat(*value) : 0.0f;
    const double west = -static_cast<double>(stored);
    if (!value || west < -179.999999 || west > 179.9999) {
      fail("--lon", "DDD.MMSS from -179.9999 to 179.999999 (or with E or W)", text);
    }
    place.longitudeDms = stored;
    return;
  }
  if (!value || !(*value >= -180 && *value <= 180)) {
    fail("--lon", "degrees from -180 to 180", text);
  }
  place.longitude = *value;
}

calendar::CivilDate readDate(std::string_view text) {
  constexpr std::string_view kExpected = "a date YYYY-MM-DD from 1901-01-01 to 2099-12-31";
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    fail("--date", kExpected, text);
  }
  const auto year = wholeNumber(text.substr(0, 4));
  const auto month = wholeNumber(text.substr(5, 2));
  const auto day = wholeNumber(text.substr(8, 2));
  if (!year || !month || !day) {
    fail("--date", kExpected, text);
  }
  const calendar::CivilDate date{*year, *month, *day};
  if (!calendar::isValidDate(date) ||
      calendar::daysFromCivil(date) < calendar::daysFromCivil(kFirstDate) ||
      calendar::daysFromCivil(date) > calendar::daysFromCivil(kLastDate)) {
    fail("--date", kExpected, text);
  }
  return date;
}

// H:MM or HH:MM from 00:00 to 24:00, in minutes.
int readTime(std::string_view option, std::string_view text) {
  constexpr std::string_view kExpected = "a zone time HH:MM from 00:00 to 24:00";
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3) {
    fail(option, kExpected, text);
  }
  const auto hours = wholeNumber(text.substr(0, colon));
  const auto minutes = wholeNumber(text.substr(colon + 1));
  if (!hours || !minutes || *minutes > 59 || *hours * 60 + *minutes > kMinutesPerDay) {
    fail(option, kExpected, text);
  }
  return *hours * 60 + *minutes;
}

int readCount(std::string_view option, std::string_view text, int highest,
              std::string_view expected) {
  const auto value = wholeNumber(text);
  if (!value || *value < 1 || *value > highest) {
    fail(option, expected, text);
  }
  return *value;
}

std::string expectedFormats(const std::vector<std::string_view>& formats) {
  std::string text = "one of ";
  for (std::size_t i = 0; i < formats.size(); ++i) {
    text += i == 0 ? "" : (i + 1 == formats.size() ? " or " : ", ");
    text += formats[i];
  }
  return text;
}

constexpr std::string_view kValued[] = {"--date", "--lat", "--lon",  "--days",
                                        "--from", "--to",  "--step", "--format"};

bool takesValue(std::string_view name) {
  for (std::string_view known : kValued) {
    if (name == known) {
      return true;
    }
  }
  return false;
}

TableOptions readOptions(const std::vector<std::string_view>& words,
                         const std::vector<std::string_view>& formats) {
  // Every option once; the values are read after the words are sorted out, so that --dms may
  // stand anywhere.
  std::vector<std::pair<std::string_view, std::string_view>> given;
  bool dms = false;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view name = words[i];
    std::optional<std::string_view> value;
    const std::size_t equals = name.find('=');
    if (name.starts_with("--") && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "--dms" && !value) {
      if (dms) {
        throw OptionError{"--dms: given twice"};
      }
      dms = true;
      continue;
    }
    if (!takesValue(name)) {
      throw OptionError{std::string(name) + ": unknown option (see --help)"};
    }
    if (!value) {
      if (i + 1 == words.size()) {
        throw OptionError{std::string(name) + ": expected a value after it"};
      }
      value = words[++i];
    }
    for (const auto& [earlier, unused] : given) {
      if (earlier == name) {
        throw OptionError{std::string(name) + ": given twice"};
      }
    }
    given.emplace_back(name, *value);
  }

  TableOptions options;
  options.place.dms = dms;
  options.format = std::string(formats.front());
  bool hasDate = false;
  bool hasLat = false;
  bool hasLon = false;
  bool hasTo = false;
  for (const auto& [name, value] : given) {
    if (name == "--date") {
      options.date = readDate(value);
      hasDate = true;
    } else if (name == "--lat") {
      readLatitude(value, dms, options.place);
      hasLat = true;
    } else if (name == "--lon") {
      readLongitude(value, dms, options.place);
      hasLon = true;
    } else if (name == "--days") {
      options.days = readCount(name, value, kMaxDays, "a number of days from 1 to 36600");
    } else if (name == "--from") {
      options.fromMinutes = readTime(name, value);
    } else if (name == "--to") {
      options.toMinutes = readTime(name, value);
      hasTo = true;
    } else if (name == "--step") {
      options.stepMinutes = readCount(name, value, kMaxStep, "minutes from 1 to 720");
    } else if (name == "--format") {
      bool known = false;
      for (std::string_view format : formats) {
        known = known || value == format;
      }
      if (!known) {
        fail(name, expectedFormats(formats), value);
      }
      options.format = std::string(value);
    }
  }
  if (!hasDate) {
    throw OptionError{"--date: expected a date YYYY-MM-DD, none given"};
  }
  if (!hasLat) {
    throw OptionError{"--lat: expected the latitude, none given"};
  }
  if (!hasLon) {
    throw OptionError{"--lon: expected the longitude, none given"};
  }
  if (options.toMinutes < options.fromMinutes) {
    throw OptionError{std::string(hasTo ? "--to" : "--from") +
                      ": expected --from no later than --to"};
  }
  if (calendar::daysFromCivil(options.date) + options.days - 1 >
      calendar::daysFromCivil(kLastDate)) {
    throw OptionError{"--days: expected the last date no later than 2099-12-31, got '" +
                      std::to_string(options.days) + "' from " +
                      calendar::isoDateText(options.date)};
  }
  return options;
}

}  // namespace

TableOptionsResult parseTableOptions(const std::vector<std::string_view>& words,
                                     const std::vector<std::string_view>& formats) {
  TableOptionsResult result;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--help" || words[i] == "--version") {
      TableOptions options;
      options.help = words[i] == "--help";
      options.version = !options.help;
      result.options = options;
      return result;
    }
  }
  try {
    result.options = readOptions(words, formats);
  } catch (const OptionError& error) {
    result.error = error.text;
  }
  return result;
}

}  // namespace heliotab::input
