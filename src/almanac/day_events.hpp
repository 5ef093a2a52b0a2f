// The day's events at a place, one for each kind of the event table (event_kinds.hpp), and the
// crossings of any further levels asked for. Each event is the moments it happens on the date
// (none, one, or near the poles two), or the reason it does not happen; a model that does not
// give a kind leaves it out altogether.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <span>
#include <vector>

#include "almanac/event_kinds.hpp"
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
  // The sun's airless elevation at each moment: the level for a crossing, the sun's own at a
  // transit or antitransit.
  std::vector<double> elevations;
  Absence absence = Absence::kNone;  // set when `moments` is empty
  std::optional<double> level;       // the level crossed (degrees, airless); none for a passage
};

// The crossings of a level asked for by the caller (--angle).
struct AngleEvents {
  double level = 0.0;  // degrees, airless
  DayEvent rising;
  DayEvent setting;
};

struct DayEvents {
  std::array<std::optional<DayEvent>, kEventKindCount> kinds;
  std::vector<AngleEvents> angles;                // in the order asked for
  std::optional<std::chrono::seconds> dayLength;  // the time the sun is up within the date

  std::optional<DayEvent>& operator[](EventKind kind) {
    return kinds[static_cast<std::size_t>(kind)];
  }
  const std::optional<DayEvent>& operator[](EventKind kind) const {
    return kinds[static_cast<std::size_t>(kind)];
  }
};

}  // namespace heliotab::almanac
