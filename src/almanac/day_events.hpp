// The day's events at a place: sunrise and sunset, solar noon, the three dawns and dusks, and
// the day's length. Each event is the moments it happens on the date (none, one, or near the
// poles two), or the reason it does not happen; a model that does not give an event leaves it
// out altogether.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "almanac/sun_model.hpp"

namespace heliotab::almanac {

// The civil date's span in the chosen zone: [start, end), 23, 24 or 25 hours long.
struct DaySpan {
  UtcMoment start;
  UtcMoment end;
};

// One kind of event on one date.
struct DayEvent {
  std::vector<UtcMoment> moments;  // in time order
  std::string absence;             // "polar day", "polar night", ... when `moments` is empty
};

struct DayEvents {
  std::optional<DayEvent> sunrise;  // the upper limb on the horizon
  std::optional<DayEvent> sunset;
  std::optional<DayEvent> solarNoon;
  std::optional<double> noonElevation;  // degrees, without refraction
  std::optional<DayEvent> civilDawn;    // the centre at -6 degrees
  std::optional<DayEvent> civilDusk;
  std::optional<DayEvent> nauticalDawn;  // -12 degrees
  std::optional<DayEvent> nauticalDusk;
  std::optional<DayEvent> astronomicalDawn;  // -18 degrees
  std::optional<DayEvent> astronomicalDusk;
  std::optional<std::chrono::seconds> dayLength;  // the time the sun is up within the date
};

}  // namespace heliotab::almanac
