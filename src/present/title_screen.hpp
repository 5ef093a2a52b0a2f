// The title screen: a double-lined frame with the program's name and its question, a running
// clock and then today's date, a face at three spots around the frame, and the sun's arc from
// the lower left to the lower right. It takes no input; keys typed meanwhile stay queued.
#pragma once

#include <chrono>

#include "console/console.hpp"
#include "input/clock.hpp"
#include "pacing/pacer.hpp"

namespace heliotab::present {

// One pause count and one pass of the running clock, at a terminal.
inline constexpr std::chrono::microseconds kPauseCount{10};
inline constexpr std::chrono::microseconds kClockPass{5000};

void showTitleScreen(console::Console& console, const input::Clock& clock, pacing::Pacer& pacer);

}  // namespace heliotab::present
