// The report's screen: the page header (sunrise and sunset, date, column headings, rule, the
// observer's data line), the table rows with H:MM times, and the below-horizon line.
#pragma once

#include <cstdint>

#include "console/console.hpp"
#include "ephemeris/tracking_step.hpp"

namespace heliotab::present {

// An H.MMSS value as H:MM (hourMinuteText) from (row, column).
void writeHourMinute(console::Console& console, int row, int column, double value);
// Turns the point of a number on screen into a colon: the point is at (row, column) or one to
// its left, as the screen itself tells.
void patchPoint(console::Console& console, int row, int column);

struct PageHeader {
  double sunriseLst = 0.0;
  double sunsetLst = 0.0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
  float latitude = 0.0f;  // as entered
  float longitude = 0.0f;
  char latitudeLetter = 'S';
  char longitudeLetter = 'E';
};

// Clears the screen and writes the header block; leaves the cursor at (5, 0).
void openPage(console::Console& console, const PageHeader& header);

// One row on screen row `screenRow` (5 to 19), the tracking step's values as they are (its
// gmtHour chooses the GMT column only); the cursor is left after the azimuth.
void writeTableRow(console::Console& console, std::int16_t screenRow,
                   const ephemeris::RowValues& row);

// " Elev Angle = ... Below Horizon " at (2, 22), over whatever stands there.
void writeBelowHorizon(console::Console& console, double belowHorizonAngle);

}  // namespace heliotab::present
