// The prompt stages: one per observer item, asking until the answer lies in range, skipped for
// an item the command line supplied.
#pragma once

#include "console/console.hpp"
#include "ephemeris/observer_input.hpp"
#include "input/formatted_input.hpp"

namespace heliotab::input {

enum class ObserverItem { kDay, kMonth, kYear, kLatitude, kLongitude };

// The exit status when input ends before the date is complete: no answer can ever come.
inline constexpr int kInputEndedStatus = 1;

// Runs the stage of one item. The latitude and longitude stages also set their hemisphere
// letter, whether they asked or not.
void promptStage(console::Console& console, InputState& state, ephemeris::ObserverInput& observer,
                 ephemeris::HemisphereLetters& letters, ObserverItem item);

}  // namespace heliotab::input
