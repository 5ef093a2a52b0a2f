// A zone file of the time-zone database (TZif, RFC 8536) read without the zone library: the
// changes of its 64-bit part, and its footer's rule beyond the last of them. The Windows build
// reads the database it carries this way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "zones/time_zone.hpp"

namespace heliotab::zones {

// The zone in `bytes` (a whole file) under `name`, or null when they are not a zone file.
std::unique_ptr<TimeZone> zoneFromFile(std::string name, std::string_view bytes);

}  // namespace heliotab::zones
