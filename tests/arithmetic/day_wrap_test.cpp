// The day wrap: whole days off or on, the bounds themselves kept, the days counted.
#include "arithmetic/day_wrap.hpp"

#include <gtest/gtest.h>

namespace heliotab::arithmetic {
namespace {

TEST(DayWrap, BringsAnHourIntoTheDayAndCountsTheDays) {
  struct Case {
    double hour;
    double wrapped;
    int days;
  };
  const Case cases[] = {
      {0.0, 0.0, 0},    {24.0, 24.0, 0}, {12.5, 12.5, 0}, {24.25, 0.25, 1},  {-0.25, 23.75, -1},
      {-24.0, 0.0, -1}, {48.0, 24.0, 1}, {50.0, 2.0, 2},  {-49.0, 23.0, -3}, {72.5, 0.5, 3},
  };
  for (const Case& c : cases) {
    double hour = c.hour;
    EXPECT_EQ(wrapIntoDay(hour), c.days) << c.hour;
    EXPECT_EQ(hour, c.wrapped) << c.hour;
  }
}

}  // namespace
}  // namespace heliotab::arithmetic
