// The report's cells: H:MM times, the colon patch, column choices, the data line and the
// below-horizon line.
#include "present/report_page.hpp"

#include <gtest/gtest.h>

#include "support/memory_console.hpp"

namespace heliotab::present {
namespace {

std::string rowOf(const console::Console& console, int row) {
  return console.screen().trimmedRow(row);
}

TEST(ReportPage, HourMinuteRoundsSecondsIntoMinutesWithoutCarrying) {
  struct Case {
    double value;
    const char* shown;
  };
  const Case cases[] = {{9.15, "9:15"},   {22.3, "22:30"},  {9.5955, "9:60"},
                        {9.2955, "9:30"}, {9.2930, "9:29"}, {24.0, "24:00"}};
  for (const Case& c : cases) {
    testing::MemoryConsole memory;
    writeHourMinute(memory.console, 5, 0, c.value);
    EXPECT_EQ(rowOf(memory.console, 5), c.shown) << c.value;
  }
}

TEST(ReportPage, SunriseAndSunsetColonsFollowTheHourDigits) {
  struct Case {
    double sunrise, sunset;
    const char* row;
  };
  const Case cases[] = {
      {9.0512, 10.0512, " Sun Rise today is at 9:0512 LST.     Sun Set today is at 10:0512 LST."},
      {10.0512, 9.0512, " Sun Rise today is at 10:0512 LST.    Sun Set today is at 9:0512 LST."},
  };
  for (const Case& c : cases) {
    testing::MemoryConsole memory;
    openPage(memory.console, PageHeader{c.sunrise, c.sunset, 12, 3, 87, 0.0f, 0.0f, 'S', 'E'});
    EXPECT_EQ(rowOf(memory.console, 1), c.row);
    EXPECT_EQ(rowOf(memory.console, 2), " Date: 12/3/87");
    EXPECT_EQ(rowOf(memory.console, 22), "  Data is for Lat: 0.0000S  and Long: 0.0000E");
    EXPECT_EQ((console::CursorPosition{5, 0}), memory.console.screen().cursor());
  }
}

TEST(ReportPage, DataLineShowsEnteredValuesWithoutSign) {
  testing::MemoryConsole memory;
  openPage(memory.console, PageHeader{6.0, 18.0, 6, 31, 87, -33.5000f, -151.1200f, 'S', 'E'});
  EXPECT_EQ(rowOf(memory.console, 2), " Date: 6/31/87");
  EXPECT_EQ(rowOf(memory.console, 22), "  Data is for Lat: 33.5000S  and Long: 151.1200E");
}

TEST(ReportPage, RowColumnsDependOnTheValues) {
  struct Case {
    ephemeris::RowValues row;
    const char* shown;
  };
  const Case cases[] = {
      {{.gmtHour = 19.0,
        .rowGmt = 19.0,
        .rowLocal = 14.0,
        .rowSolar = 13.5825,
        .rowElevation = 60.086945,
        .rowAzimuth = 245.348310},
       "  19:00    14:00        13:58      60.1        245.3"},
      {{.gmtHour = 9.75,
        .rowGmt = 9.45,
        .rowLocal = 4.45,
        .rowSolar = 4.4337,
        .rowElevation = 0.0,
        .rowAzimuth = 62.4},
       "   9:45     4:45         4:43       0.0         62.4"},
      // 9.96 rounds up to 10.0 from column 36; an azimuth below 10 ends in column 50.
      {{.gmtHour = 24.0,
        .rowGmt = 24.0,
        .rowLocal = 0.0,
        .rowSolar = 23.5822,
        .rowElevation = 9.96,
        .rowAzimuth = 5.3},
       "  24:00     0:00        23:58       10.0        5.3"},
  };
  for (const Case& c : cases) {
    testing::MemoryConsole memory;
    writeTableRow(memory.console, 7, c.row);
    EXPECT_EQ(rowOf(memory.console, 7), c.shown);
  }
}

TEST(ReportPage, BelowHorizonLineOverwritesInPlaceLeavingTheTrailingCell) {
  testing::MemoryConsole memory;
  writeBelowHorizon(memory.console, -20.3042);
  EXPECT_EQ(rowOf(memory.console, 2), std::string(22, ' ') + " Elev Angle = -20.30 Below Horizon");
  writeBelowHorizon(memory.console, -1.0214);
  // One character shorter: the old trailing blank stays, which is itself a blank.
  EXPECT_EQ(rowOf(memory.console, 2), std::string(22, ' ') + " Elev Angle = -1.02 Below Horizon");
  writeBelowHorizon(memory.console, -0.0001);
  EXPECT_EQ(rowOf(memory.console, 2), std::string(22, ' ') + " Elev Angle = -0.00 Below Horizon");
}

}  // namespace
}  // namespace heliotab::present
