// Day counts both ways across the range, and the date texts of a run of rows.
#include "calendar/civil_date.hpp"

#include <gtest/gtest.h>

namespace heliotab::calendar {
namespace {

TEST(CivilDate, DayCountsRoundTripAndStepOneDayAtATime) {
  EXPECT_EQ(daysFromCivil({1970, 1, 1}), 0);
  EXPECT_EQ(daysFromCivil({2000, 3, 1}) - daysFromCivil({2000, 2, 28}), 2);  // a leap century
  EXPECT_EQ(daysFromCivil({1900, 3, 1}) - daysFromCivil({1900, 2, 28}), 1);
  CivilDate date{1800, 1, 1};
  for (long days = daysFromCivil(date); days <= daysFromCivil({2199, 12, 31}); ++days) {
    ASSERT_TRUE(isValidDate(date));
    ASSERT_EQ(daysFromCivil(date), days);
    ASSERT_EQ(civilFromDays(days), date);
    date = addDays(date, 1);
  }
}

TEST(CivilDate, TextsOfARunOfRowsFollowEveryChange) {
  IsoDateCache dates;
  EXPECT_EQ(dates.textOf({1987, 1, 1}), "1987-01-01");
  EXPECT_EQ(dates.textOf({1987, 1, 1}), "1987-01-01");
  EXPECT_EQ(dates.textOf({1986, 12, 31}), "1986-12-31");
  EXPECT_EQ(dates.textOf({1987, 1, 1}), "1987-01-01");
  EXPECT_EQ(isoDateText({2099, 12, 31}), "2099-12-31");
  EXPECT_EQ(isoDateText({0, 1, 1}), "0000-01-01");
}

}  // namespace
}  // namespace heliotab::calendar
