// The sun-path diagram's data and geometry: the records a table run hands over (place, zone and
// one walk of rows per date), the chart's scales from azimuth and elevation to drawing units, the
// pieces of a path between its wraps across north, and where a path crosses the horizon.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "present/day_table.hpp"

namespace heliotab::present {

struct SunPathRow {
  std::string zoneTime;    // "5:00" or "14:15", as the table prints it
  double elevation = 0.0;  // degrees above the geometric horizon
  double azimuth = 0.0;    // degrees from north through east, 0..360
};

struct SunPathDay {
  std::string date;     // YYYY-MM-DD
  std::string sunrise;  // HH:MM:SS zone time; empty on a day without one
  std::string sunset;
  PolarState polar = PolarState::kNone;
  std::vector<SunPathRow> rows;  // one walk, in time order
};

inline constexpr std::string_view kDefaultAlgorithmNote =
    "Sun positions from HELIOTAB's own low-precision formulas, as in its tables; elevation "
    "above the geometric horizon, without refraction.";

struct SunPathChart {
  std::string latitude;   // as the text table writes it: "40.0000N"
  std::string longitude;  // "75.0000W"
  int zoneHours = 0;      // west positive: zone time = GMT - zoneHours
  std::vector<SunPathDay> days;
  std::string algorithmNote{kDefaultAlgorithmNote};
};

// The elevation axis never reaches below astronomical night.
inline constexpr double kLowestChartElevation = -18.0;

// The plot area in drawing units and the degrees it spans. Azimuth 0..360 runs left to right,
// elevation bottomElevation..90 bottom to top; both scales are linear.
struct ChartScale {
  double left = 70.0;
  double top = 70.0;
  double width = 900.0;
  double height = 400.0;
  double bottomElevation = 0.0;

  double x(double azimuth) const { return left + azimuth * (width / 360.0); }
  double y(double elevation) const {
    return top + (90.0 - elevation) * (height / (90.0 - bottomElevation));
  }
};

// The lowest elevation of all rows, or the horizon when every row is above it, whole degrees
// down, but not below -18; so the horizon is always in the chart.
double chartBottomElevation(const SunPathChart& chart);

// A run of rows [first, last] that the path draws without a break.
struct PathPiece {
  std::size_t first = 0;
  std::size_t last = 0;
};

// True where one row's azimuth jumps to the next's across north (360 to 0 or 0 to 360) rather
// than moving through south.
bool wrapsAcrossNorth(double fromAzimuth, double toAzimuth);

// The rows split where the path wraps across north; none for no rows.
std::vector<PathPiece> splitAtNorthWrap(const std::vector<SunPathRow>& rows);

// The elevation where the straight step from one row to the next meets the north edge, at
// azimuth 360 on the side it leaves from.
double elevationAtNorthEdge(const SunPathRow& from, const SunPathRow& to);

// An elevation of exactly 0 counts as above the horizon, as in the table; -0, which is what a
// printed "-0.0" reads back as, counts as below.
bool aboveHorizon(double elevation);

// Where the path reaches the horizon between two rows on either side of it, linearly in
// elevation and azimuth.
struct HorizonCrossing {
  std::size_t after = 0;  // the row before the crossing
  double azimuth = 0.0;   // 0..360
  bool rising = false;
};

std::vector<HorizonCrossing> horizonCrossings(const std::vector<SunPathRow>& rows);

// "14:00" and "5:00" are whole hours, "14:15" is not.
bool isWholeHour(std::string_view zoneTime);

}  // namespace heliotab::present
