// The title's pauses on their timetable: the drawing between pauses and late wake-ups do not
// add up, and a stop does not make the pauses after it vanish.
#include "pacing/pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace heliotab::pacing {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A steady clock that moves only when told: by the drawing between pauses and by the sleeps,
// which wake `late` after the time asked for.
struct FakeTime {
  SteadyTime now{};
  microseconds late{0};
  std::vector<SteadyTime> wokeAt;

  SleepPacer pacer() {
    return SleepPacer([this] { return now; },
                      [this](SteadyTime end) {
                        now = std::max(now, end) + late;
                        wokeAt.push_back(now);
                      });
  }
};

TEST(SleepPacer, TheTitleLastsTheSumOfItsPausesWhateverCameBetween) {
  FakeTime time;
  time.late = microseconds(150);
  SleepPacer pacer = time.pacer();
  const SteadyTime start = time.now;
  microseconds sum{0};
  for (int i = 0; i < 444; ++i) {
    time.now += microseconds(300);  // drawing a frame
    const microseconds length(i % 2 == 0 ? 5000 : 12000);
    pacer.pause(length);
    sum += length;
  }
  // Only the last wake-up's lateness shows, not 444 of them, nor 444 frames of drawing.
  EXPECT_EQ(time.now - start, sum + microseconds(300) + time.late);
}

TEST(SleepPacer, APauseAfterAStopIsItsWholeLengthAndTheTimetableGoesOnFromThere) {
  FakeTime time;
  SleepPacer pacer = time.pacer();
  pacer.pause(milliseconds(10));
  time.now += std::chrono::seconds(30);  // stopped by the shell, or waiting for a key
  const SteadyTime resumed = time.now;
  pacer.pause(milliseconds(10));
  EXPECT_EQ(time.now - resumed, milliseconds(10));
  time.now += milliseconds(4);
  pacer.pause(milliseconds(10));
  EXPECT_EQ(time.now - resumed, milliseconds(20));
}

TEST(PauseSchedule, AShortDelayIsMadeUpButALongOneStartsAfresh) {
  PauseSchedule schedule;
  const SteadyTime start{};
  EXPECT_EQ(schedule.next(start, milliseconds(10)), start + milliseconds(10));
  // Asked 100 ms after the last pause ended: that pause is already over.
  const SteadyTime late = start + milliseconds(110);
  EXPECT_EQ(schedule.next(late, milliseconds(10)), start + milliseconds(20));
  const SteadyTime tooLate = start + milliseconds(20) + PauseSchedule::kLateLimit + milliseconds(1);
  EXPECT_EQ(schedule.next(tooLate, milliseconds(10)), tooLate + milliseconds(10));
}

}  // namespace
}  // namespace heliotab::pacing
