// The zones --tz names: UTC, the system's own clock, the 1987 page's rule, a fixed offset such
// as +05:45, and any zone of the time-zone database where the program was built with one.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "zones/time_zone.hpp"

namespace heliotab::zones {

struct ZoneChoice {
  std::unique_ptr<TimeZone> zone;
  std::string error;  // "expected ..., got 'Mars/Base'" when there is no zone
};

// The zone `name` names at a place of east-positive `longitude` (the page's rule takes its
// offset from it).
ZoneChoice chooseZone(std::string_view name, double longitude);

// The page's clock: the longitude (east positive) divided by 15 and truncated, named "GMT-5".
std::unique_ptr<TimeZone> pageZone(double longitude);

}  // namespace heliotab::zones
