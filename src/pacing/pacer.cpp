// The pauses' timetable and sleeping pauses.
#include "pacing/pacer.hpp"

#include <thread>

namespace heliotab::pacing {

SteadyTime PauseSchedule::next(SteadyTime now, std::chrono::microseconds length) {
  if (!lastEnd || now - *lastEnd > kLateLimit) {
    lastEnd = now;
  }
  *lastEnd += length;
  return *lastEnd;
}

void SleepPacer::pause(std::chrono::microseconds length) {
  sleepUntil(schedule.next(now(), length));
}

void SleepPacer::sleepOnSteadyClock(SteadyTime end) {
  std::this_thread::sleep_until(end);
}

}  // namespace heliotab::pacing
