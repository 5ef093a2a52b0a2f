// The loop that walks the table through time: quarter-hour rows while the sun is up, half-hour
// steps with only the below-horizon line through the night, pages of fifteen rows with the
// continue question after each full one.
#pragma once

#include <cstdint>
#include <functional>

#include "console/console.hpp"
#include "ephemeris/observer_frame.hpp"
#include "input/observer_input.hpp"

namespace heliotab::ephemeris {

struct TrackingState {
  double gmtHour = 0.0;  // the current step's moment, from 0:00 GMT of the current day
  std::int16_t pageOpen = 0;
  std::int16_t screenRow = 0;  // 5..19 on an open page, 0 when none is open
};

enum class ContinueAnswer { kGoOn, kEnd };

// Runs from `tracking.gmtHour` until the run is to end: `askContinue` answered end after a
// full page, or the sun no longer crosses the horizon. Moves `observer.day` across midnight
// GMT.
void runTrackingTable(console::Console& console, input::ObserverInput& observer,
                      const input::HemisphereLetters& letters, const ObserverFrame& frame,
                      TrackingState& tracking, const std::function<ContinueAnswer()>& askContinue);

}  // namespace heliotab::ephemeris
