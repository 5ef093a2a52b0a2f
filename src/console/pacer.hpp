// The pacing of the title screen's pauses: real sleeps at a terminal, none in a file.
#pragma once

#include <chrono>

namespace heliotab::console {

class Pacer {
 public:
  virtual ~Pacer() = default;
  virtual void pause(std::chrono::microseconds length) = 0;
};

// Pauses take no time.
class NoPacer : public Pacer {
 public:
  void pause(std::chrono::microseconds) override {}
};

// Pauses sleep, without spinning.
class SleepPacer : public Pacer {
 public:
  void pause(std::chrono::microseconds length) override;
};

}  // namespace heliotab::console
