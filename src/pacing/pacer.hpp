// The pacing of the title screen's pauses: real sleeps at a terminal, none in a file. Pauses
// follow one timetable on the steady clock, so that the title lasts the sum of its pauses
// however long the drawing between them takes.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace heliotab::pacing {

using SteadyTime = std::chrono::steady_clock::time_point;
using SteadyNow = std::function<SteadyTime()>;

// Each pause ends its length after the end of the one before, not after the drawing that came
// between. A pause that would already be over by more than kLateLimit (the program was stopped,
// or it waited for input since) starts the timetable again from now, so that the pauses after a
// stop are not skipped.
class PauseSchedule {
 public:
  static constexpr std::chrono::milliseconds kLateLimit{250};
  // When the pause of `length` asked for at `now` ends.
  SteadyTime next(SteadyTime now, std::chrono::microseconds length);

 private:
  std::optional<SteadyTime> lastEnd;
};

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

// Pauses sleep until their end on the timetable, without spinning.
class SleepPacer : public Pacer {
 public:
  using SleepUntil = std::function<void(SteadyTime)>;
  explicit SleepPacer(SteadyNow now = std::chrono::steady_clock::now,
                      SleepUntil sleepUntil = sleepOnSteadyClock)
      : now(std::move(now)), sleepUntil(std::move(sleepUntil)) {}
  void pause(std::chrono::microseconds length) override;

  static void sleepOnSteadyClock(SteadyTime end);

 private:
  SteadyNow now;
  SleepUntil sleepUntil;
  PauseSchedule schedule;
};

}  // namespace heliotab::pacing
