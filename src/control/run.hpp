// One run of the program: its state, which lives for the whole run, and the fixed sequence from
// the title screen to the farewell.
#pragma once

#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/observer_input.hpp"
#include "ephemeris/tracking_step.hpp"
#include "input/clock.hpp"
#include "input/formatted_input.hpp"
#include "pacing/pacer.hpp"

namespace heliotab::control {

// Everything a run keeps, with the console, clock and pacing it was given.
struct Run {
  Run(console::Console& console, const input::Clock& clock, pacing::Pacer& pacer)
      : console(console), clock(clock), pacer(pacer) {}

  console::Console& console;
  const input::Clock& clock;
  pacing::Pacer& pacer;

  ephemeris::ObserverInput observer;
  ephemeris::HemisphereLetters letters;
  input::InputState input;
  ephemeris::ObserverFrame frame;
  ephemeris::TrackingState tracking;
};

// How a run ended: the exit status, and a signal to end by once the terminal is restored.
struct RunEnd {
  int status = 0;
  int signal = 0;
};

// The whole sequence; `words` is the command line, word 0 standing for the program's name.
// Returns how the run ended; the console is not yet finished.
RunEnd executeRun(Run& run, const std::vector<std::string_view>& words);

}  // namespace heliotab::control
