// The output side of a back end: what shows the screen model to the user.
#pragma once

#include "console/screen.hpp"

namespace heliotab::console {

class Display {
 public:
  virtual ~Display() = default;
  // The screen is about to be cleared.
  virtual void beforeClear(const Screen&) {}
  // The program is about to wait for a key, a line or a pause: show the screen as it stands.
  virtual void present(const Screen&) {}
  // The run is over: leave the last screen where the user can see it.
  virtual void finish(const Screen&) noexcept {}
};

}  // namespace heliotab::console
