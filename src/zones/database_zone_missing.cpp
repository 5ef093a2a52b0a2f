// A build without the zone library: the time-zone database's names are refused, saying so.
#include "zones/zone_database.hpp"

namespace heliotab::zones {

std::unique_ptr<TimeZone> databaseZone(std::string_view, std::string& error) {
  error = "UTC, local, page or an offset such as +05:45 (this build has no time-zone database)";
  return nullptr;
}

bool databaseBuilt() {
  return false;
}

std::string databaseFault() {
  return "";
}

std::string zoneNamedByContents(std::string_view) {
  return "";
}

}  // namespace heliotab::zones
