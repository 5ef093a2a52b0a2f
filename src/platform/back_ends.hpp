// The seam between the program and the platform it runs on: the back ends of one run (the
// display that shows the screen model, the input that reads keys and lines into it, and the
// pacing of the title's pauses), chosen by the platform for the standard streams as it finds
// them. Everything above this seam is the same on every platform.
#pragma once

#include <memory>

#include "console/display.hpp"
#include "console/input.hpp"
#include "pacing/pacer.hpp"

namespace heliotab::platform {

class BackEnds {
 public:
  virtual ~BackEnds() = default;
  virtual console::Display& display() = 0;
  virtual console::Input& input() = 0;
  virtual pacing::Pacer& pacer() = 0;
  // Gives the terminal back as it was found, if the back ends took it: before the run's end is
  // reported, so that a message lands on a sane terminal. Idempotent.
  virtual void release() noexcept {}
};

// The back ends for the standard streams as they are: a terminal drawn on, a terminal that
// takes only lines of text, or a pipe or file that takes the screens as text. Each platform
// defines this once, in its own folder.
std::unique_ptr<BackEnds> chooseBackEnds();

// The process's exit status for a run that ended with `status`, or by `signal` (SIGINT for a
// typed Ctrl-C; 0 for none). Where the platform's shells see a death by a signal (POSIX), the
// process ends by that signal here; elsewhere (Windows) the status is returned, as it is for
// every other run.
int endBy(int status, int signal);

}  // namespace heliotab::platform
