// Zones of the system's tzdata, read through the zone library (date/tz.h on the OS database).
#include <date/tz.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "zones/zone_database.hpp"

namespace heliotab::zones {
namespace {

class DatabaseZone final : public TimeZone {
 public:
  explicit DatabaseZone(const date::time_zone* zone) : zone_(zone), name_(zone->name()) {}
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    return zone_->get_info(moment).offset;
  }
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    const date::local_seconds reading{local.time_since_epoch()};
    const date::local_info info = zone_->get_info(reading);
    const UtcMoment first{local.time_since_epoch() - info.first.offset};
    switch (info.result) {
      case date::local_info::unique:
        return {first};
      case date::local_info::ambiguous:
        return {first, UtcMoment{local.time_since_epoch() - info.second.offset}};
      default:
        return {};
    }
  }

 private:
  const date::time_zone* zone_;
  std::string name_;
};

// Where the zone library reads the system's tzdata.
constexpr std::string_view kZoneInfoDirectory = "/usr/share/zoneinfo";

// The file's bytes when it is no larger than a zone file can be.
std::string fileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  bytes.resize(1 << 16);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// The names of the database's zones, less its links: the "Z" lines of tzdata.zi.
std::vector<std::string> zoneNames() {
  std::ifstream in(std::filesystem::path(kZoneInfoDirectory) / "tzdata.zi");
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Z ", 0) == 0) {
      names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return names;
}

}  // namespace

bool databaseBuilt() {
  return true;
}

std::string databaseFault() {
  try {
    if (!date::get_tzdb().zones.empty()) {
      return "";
    }
  } catch (const std::exception&) {
  }
  return "the time-zone database cannot be read (looked in " + std::string(kZoneInfoDirectory) +
         ")";
}

std::string zoneNamedByContents(std::string_view contents) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path top(kZoneInfoDirectory);
  std::vector<std::string> names;
  fs::recursive_directory_iterator it(top, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path relative = it->path().lexically_relative(top);
    const std::string first = relative.begin()->string();
    if (it->is_directory(error) && (first == "posix" || first == "right")) {
      it.disable_recursion_pending();
    } else if (!it->is_symlink(error) && it->is_regular_file(error) &&
               it->file_size(error) == contents.size() && fileContents(it->path()) == contents) {
      names.push_back(relative.generic_string());
    }
  }
  // Several names share a file (links): a zone's own name is the one, else the first.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> zones = zoneNames();
  for (const std::string& name : names) {
    if (std::find(zones.begin(), zones.end(), name) != zones.end()) {
      return name;
    }
  }
  return names.empty() ? "" : names.front();
}

std::unique_ptr<TimeZone> databaseZone(std::string_view name, std::string& error) {
  error = "a zone of the time-zone database (such as Europe/London)";
  // The zone library stops the program on a zone file that is not one; such a file is refused
  // before the library reads it.
  const std::filesystem::path file = std::filesystem::path(kZoneInfoDirectory) / name;
  std::error_code missing;
  if (std::filesystem::is_regular_file(file, missing) && fileContents(file).rfind("TZif", 0) != 0) {
    return nullptr;
  }
  try {
    return std::make_unique<DatabaseZone>(date::locate_zone(name));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace heliotab::zones
