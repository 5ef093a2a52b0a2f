// The clock texts and the hour read back from them.
#include "input/clock_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace heliotab::input {
namespace {

TEST(ClockText, TimeOfDayDateAndHour) {
  struct Case {
    ClockReading reading;
    const char* time;
    const char* date;
    double hour;
  };
  const Case cases[] = {
      {{9, 5, 7, 7, 3, 1987}, " 9:05:07", " 3-07-87", 9.0},
      {{14, 0, 0, 21, 12, 1999}, "14:00:00", "12-21-99", 14.0},
      {{0, 30, 0, 1, 1, 2026}, " 0:30:00", " 1-01-26", 0.0},
      {{23, 59, 59, 31, 10, 2000}, "23:59:59", "10-31-00", 23.0},
  };
  for (const Case& c : cases) {
    const FixedClock clock(c.reading);
    ClockText text;
    timeOfDayText(clock, text);
    EXPECT_EQ(std::string(text.data()), c.time);
    dateText(clock, text);
    EXPECT_EQ(std::string(text.data()), c.date);
    EXPECT_EQ(readClockHour(clock), c.hour) << c.time;
  }
}

}  // namespace
}  // namespace heliotab::input
