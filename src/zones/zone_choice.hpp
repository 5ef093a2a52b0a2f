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

// The zone `name` names at a place of east-positive `longitude` (the page's rule takes its
// offset from it).
ZoneChoice chooseZone(std::string_view name, double longitude);

// The system's clock: the TZ variable when set, else the system's zone file. A TZ that names
// no clock the system can read is no zone, with the reason.
ZoneChoice localZone();

// The page's clock: the longitude (east positive) divided by 15 and truncated, named "GMT-5".
std::unique_ptr<TimeZone> pageZone(double longitude);

}  // namespace heliotab::zones
