// The output side of a back end: what shows the screen model to the user.
#pragma once

#include "console/screen.hpp"

namespace heliotab::console {

class Display {
 public:
  virtual ~Display() = default;
  // The screen is about to be cleared.
  virtual void beforeClear(const Screen&) {}
  // Whether beforeClear shows the screen: then what is written and cleared again between two
  // waits is seen, and the program writes it all; otherwise only what stands at a wait is.
  virtual bool seesClearedScreens() const { return false; }
  // The program is about to wait for a key, a line or a pause: show the screen as it stands.
  virtual void present(const Screen&) {}
  // The run is over: leave the last screen where the user can see it.
  virtual void finish(const Screen&) noexcept {}
  // The errno of a write that standard output refused, or 0. The first refused write ends the
  // run with a ProgramExit; the entry point reports it once the terminal is given back.
  virtual int writeError() const noexcept { return 0; }
};

}  // namespace heliotab::console
