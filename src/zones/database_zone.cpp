// Zones of the system's tzdata, read through the zone library (date/tz.h on the OS database).
#include <date/tz.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "zones/zone_database.hpp"
#include "zones/zone_file.hpp"

namespace heliotab::zones {
namespace {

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

// The library's last offset of a zone runs to the end of its calendar (the year 32767).
bool lastsForEver(const date::sys_info& info) {
  constexpr std::int64_t kYear3000 = 32503680000;
  return info.end.time_since_epoch().count() >= kYear3000;
}

// A zone of the library, whose reading of a zone file stops at the file's last change (2037 in
// Debian's files): from there on the file's own rule, read by the program's zone file reader,
// keeps the clock, daylight saving time included.
class DatabaseZone final : public TimeZone {
 public:
  DatabaseZone(const date::time_zone* zone, std::unique_ptr<TimeZone> beyond)
      : zone_(zone), name_(zone->name()), beyond_(std::move(beyond)) {}
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    const date::sys_info info = zone_->get_info(moment);
    if (beyond_ && lastsForEver(info)) {
      return beyond_->offsetAt(moment);
    }
    return info.offset;
  }
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    const date::local_seconds reading{local.time_since_epoch()};
    const date::local_info info = zone_->get_info(reading);
    if (beyond_ && lastsForEver(info.first)) {
      return beyond_->momentsOf(local);
    }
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
  std::unique_ptr<TimeZone> beyond_;
};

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
  // before the library reads it. Only a plain file is read (a pipe would wait for ever).
  const std::filesystem::path file = std::filesystem::path(kZoneInfoDirectory) / name;
  std::error_code missing;
  const std::string bytes =
      std::filesystem::is_regular_file(file, missing) ? fileContents(file) : std::string();
  if (!bytes.empty() && bytes.rfind("TZif", 0) != 0) {
    return nullptr;
  }
  try {
    const date::time_zone* zone = date::locate_zone(name);
    return std::make_unique<DatabaseZone>(zone, zoneFromFile(std::string(name), bytes));
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace heliotab::zones
