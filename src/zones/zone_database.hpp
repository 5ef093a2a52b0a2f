// The time-zone database behind --tz NAME: present where the program was built with the zone
// library and the system's tzdata, absent otherwise (then only UTC, local, page and fixed
// offsets are known).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "zones/time_zone.hpp"

namespace heliotab::zones {

// The database's zone `name`, or null with `error` saying why ("not a zone of the time-zone
// database", or that this build has no database).
std::unique_ptr<TimeZone> databaseZone(std::string_view name, std::string& error);

// The system's own clock: the TZ variable, else the system's zone, through the C library.
std::unique_ptr<TimeZone> systemZone();

}  // namespace heliotab::zones
