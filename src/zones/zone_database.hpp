// The time-zone database behind --tz NAME and the TZ variable: present where the program was
// built with the zone library and the system's tzdata, absent otherwise (then only UTC, local,
// page and fixed offsets are known).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "zones/time_zone.hpp"

namespace heliotab::zones {

// The database's zone `name`, or null with `error` saying why ("a zone of the time-zone
// database", that the database cannot be read and where it was looked for, or that this build
// has no database).
std::unique_ptr<TimeZone> databaseZone(std::string_view name, std::string& error);

// Whether this build has the database at all.
bool databaseBuilt();

// Empty when the database can be read (or the build has none); else that it cannot, and where
// it was looked for.
std::string databaseFault();

// The database's name of the zone whose file holds exactly `contents` (the system's
// /etc/localtime copied, not linked), or empty when none does.
std::string zoneNamedByContents(std::string_view contents);

}  // namespace heliotab::zones
