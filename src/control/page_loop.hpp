// The interactive table: pages of fifteen rows from the tracking step, the below-horizon line
// through the night, and the continue question after each full page.
#pragma once

#include "console/console.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/observer_input.hpp"
#include "ephemeris/tracking_step.hpp"
#include "input/formatted_input.hpp"

namespace heliotab::control {

// Runs from `tracking` until the run is to end: N (or the end of input) at the continue
// question, or the sun no longer crosses the horizon. Keeps `observer.day` with the walk.
void runPages(console::Console& console, input::InputState& input,
              ephemeris::ObserverInput& observer, const ephemeris::HemisphereLetters& letters,
              const ephemeris::ObserverFrame& frame, ephemeris::TrackingState& tracking);

}  // namespace heliotab::control
