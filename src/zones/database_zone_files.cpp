// Zones of the time-zone database carried beside the program (the Windows zip's zoneinfo
// folder, Debian's tzdata), read by the program's own zone file reader.
#include <filesystem>
#include <string>

#include "zones/data_file.hpp"
#include "zones/zone_database.hpp"
#include "zones/zone_file.hpp"

namespace heliotab::zones {
namespace {

constexpr std::string_view kFolder = "zoneinfo/";

// The database's names: ASCII letters, digits and _+-/, no part that starts with a dot.
bool isZoneName(std::string_view name) {
  char before = '/';
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!(letter || c == '_' || c == '+' || c == '-' || c == '/' || (c == '.' && before != '/'))) {
      return false;
    }
    before = c;
  }
  return !name.empty() && name.size() < 128;
}

}  // namespace

std::unique_ptr<TimeZone> databaseZone(std::string_view name, std::string& error) {
  error = "a zone of the time-zone database (such as Europe/London)";
  std::string bytes;
  std::string looked;
  if (!isZoneName(name) || !readDataFile(std::string(kFolder) + std::string(name), bytes, looked)) {
    return nullptr;
  }
  return zoneFromFile(std::string(name), bytes);
}

bool databaseBuilt() {
  return true;
}

std::string databaseFault() {
  std::string bytes;
  std::string looked;
  if (readDataFile(std::string(kFolder) + "Etc/UTC", bytes, looked) &&
      zoneFromFile("Etc/UTC", bytes)) {
    return "";
  }
  std::string folders;
  for (const std::string& folder : dataDirectories()) {
    folders +=
        (folders.empty() ? "" : ", ") + (std::filesystem::path(folder) / "zoneinfo").string();
  }
  return "the time-zone database cannot be read (looked in " + folders + ")";
}

std::string zoneNamedByContents(std::string_view) {
  return "";
}

}  // namespace heliotab::zones
