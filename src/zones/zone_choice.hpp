// The zones --tz names: UTC, the system's own clock, the 1987 page's rule, a fixed offset such
// as +05:45, and any zone of the time-zone database where the program was built with one.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "zones/time_zone.hpp"
#include "zones/zone_source.hpp"

namespace heliotab::zones {

// The kinds of name --tz takes, told apart once.
enum class ZoneKind { kPlace, kUtc, kLocal, kPage, kOffset, kNamed };

ZoneKind zoneKindOf(std::string_view name);

struct ZoneChoice {
  std::unique_ptr<TimeZone> zone;
  ZoneSource source = ZoneSource::kGiven;
  std::string detail;  // after the source's words: "TZ", "/etc/localtime"
  // When there is no zone: what was at fault ("--tz", "TZ"), what it takes (or, when `expected`
  // is false, what went wrong), and the value it had.
  std::string subject = "--tz";
  std::string error;
  bool expected = true;
  std::string value;
};

// Where the run's place is: its coordinates, north and east positive, and the zone of a place
// named by --place (empty for bare coordinates).
struct ZonePlace {
  double latitude = 0.0;
  double longitude = 0.0;
  std::string zone;
};

// The zone `name` names at `place`: "place" its own zone, "page" the page's rule from its
// longitude, and the rest whatever the place.
ZoneChoice chooseZone(std::string_view name, const ZonePlace& place);

// The place's own zone: the named place's, else the zone whose boundaries hold the coordinates
// (data/zones/zone_grid.bin), else at sea the nautical zone of the longitude.
ZoneChoice placeZone(const ZonePlace& place);

// The system's clock: the TZ variable when set, else the system's zone file. A TZ that names
// no clock the system can read is no zone, with the reason.
ZoneChoice localZone();

// The page's clock: the longitude (east positive) divided by 15 and truncated, named "GMT-5".
std::unique_ptr<TimeZone> pageZone(double longitude);

}  // namespace heliotab::zones
