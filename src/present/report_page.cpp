// The texts, formats, rows and columns of the report.
#include "present/report_page.hpp"

#include <cmath>

#include "present/row_texts.hpp"

namespace heliotab::present {

void writeHourMinute(console::Console& console, int row, int column, double value) {
  console.setCursor(row, column);
  console.writeText(hourMinuteText(value));
}

void patchPoint(console::Console& console, int row, int column) {
  console.setCursor(row, column);
  if (console.charAtCursor() == '.') {
    console.writeText(":");
  } else {
    console.writeText("\b:");
  }
}

void openPage(console::Console& console, const PageHeader& header) {
  console.setCursor(0, 0);
  console.clearScreen();
  console.writeText("\n Sun Rise today is at %2.4f LST.", header.sunriseLst);
  patchPoint(console, 1, 24);
  console.setCursor(1, 35);
  console.writeText("   Sun Set today is at %2.4f LST. ", header.sunsetLst);
  patchPoint(console, 1, 60);
  console.writeText("\n Date: %d/%d/%d ", header.month, header.day, header.year);
  console.writeText("\n   GMT   Local Time  Solar Time  Sun Elev. Sun Azimuth ");
  console.writeText("\n========================================================\n");
  console.setCursor(22, 0);
  console.writeText("  Data is for Lat: %-2.4f%c  and Long: %-3.4f%c ",
                    std::fabs(static_cast<double>(header.latitude)), header.latitudeLetter,
                    std::fabs(static_cast<double>(header.longitude)), header.longitudeLetter);
  console.setCursor(5, 0);
}

void writeTableRow(console::Console& console, std::int16_t screenRow,
                   const ephemeris::RowValues& row) {
  console.writeText("\n");
  writeHourMinute(console, screenRow, row.gmtHour < 10.0 ? 3 : 2, row.rowGmt);
  writeHourMinute(console, screenRow, row.rowLocal < 10.0 ? 12 : 11, row.rowLocal);
  writeHourMinute(console, screenRow, row.rowSolar < 10.0 ? 25 : 24, row.rowSolar);
  console.setCursor(screenRow, row.rowElevation < 10.0 ? 36 : 35);
  console.writeText(elevationText(row.rowElevation));
  console.setCursor(screenRow, row.rowAzimuth < 100.0 ? 48 : 47);
  console.writeText(azimuthText(row.rowAzimuth));
}

void writeBelowHorizon(console::Console& console, double belowHorizonAngle) {
  console.setCursor(2, 22);
  console.writeText(" Elev Angle = %-3.2f Below Horizon ", belowHorizonAngle);
}

}  // namespace heliotab::present
