// The kinds of sun-path chart, its projections, the clocks of its hour lines and the sides its
// middle may face, with the words the options and the document's attributes take for them.
#pragma once

#include <cstddef>
#include <string_view>

namespace heliotab::chart {

// day: one date's path with its twilight; days: 2 to 7 paths told apart; year: the date lines of
// the 21st of each month, the hour lines and the marked date's path.
enum class ChartKind { kDay, kDays, kYear };

// cylindrical: azimuth across, elevation up, the noon side's direction in the middle.
// polar: the zenith at the centre, the horizon a circle, north up and east to the right, the
// distance from the centre linear in elevation (equidistant).
// stereographic: the same, the distance from the centre growing as the tangent of half the
// zenith distance, as the sun-path diagrams of architecture draw it.
enum class Projection { kCylindrical, kPolar, kStereographic };

// The clock of a year chart's hour lines: the zone's standard time all year (each hour one
// figure-eight), local apparent solar time, or the zone's civil clock, whose hour lines jump
// where the clock changes.
enum class HourClock { kStandard, kSolar, kCivil };

// The side a cylindrical chart's middle faces, as --centre asks.
enum class CentreSide { kNorth, kSouth };

template <class Kind>
struct KindName {
  Kind kind;
  std::string_view name;
};

inline constexpr KindName<ChartKind> kChartKindNames[] = {
    {ChartKind::kDay, "day"}, {ChartKind::kDays, "days"}, {ChartKind::kYear, "year"}};
// The default first: the values of --projection and data-projection.
inline constexpr KindName<Projection> kProjectionNames[] = {
    {Projection::kCylindrical, "cylindrical"},
    {Projection::kPolar, "polar"},
    {Projection::kStereographic, "stereographic"}};
// The values of data-clock.
inline constexpr KindName<HourClock> kHourClockNames[] = {
    {HourClock::kStandard, "standard"}, {HourClock::kSolar, "solar"}, {HourClock::kCivil, "civil"}};
inline constexpr KindName<CentreSide> kCentreSideNames[] = {{CentreSide::kNorth, "north"},
                                                            {CentreSide::kSouth, "south"}};

// The word a table gives a kind.
template <class Kind, std::size_t N>
constexpr std::string_view nameOf(const KindName<Kind> (&names)[N], Kind kind) {
  for (const KindName<Kind>& name : names) {
    if (name.kind == kind) {
      return name.name;
    }
  }
  return {};
}

constexpr std::string_view projectionName(Projection projection) {
  return nameOf(kProjectionNames, projection);
}

}  // namespace heliotab::chart
