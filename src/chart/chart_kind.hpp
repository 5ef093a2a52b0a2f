// The kinds of sun-path chart and its projections, with the words --chart and --projection
// take for them.
#pragma once

#include <string_view>

namespace heliotab::chart {

// day: one date's path with its twilight; days: 2 to 7 paths told apart; year: the date lines of
// the 21st of each month, the hour lines and the marked date's path.
enum class ChartKind { kDay, kDays, kYear };

// cylindrical: azimuth across, elevation up, the equator-side direction in the middle.
// polar: the zenith at the centre, the horizon a circle, north up and east to the right.
enum class Projection { kCylindrical, kPolar };

template <class Kind>
struct KindName {
  Kind kind;
  std::string_view name;
};

inline constexpr KindName<ChartKind> kChartKindNames[] = {
    {ChartKind::kDay, "day"}, {ChartKind::kDays, "days"}, {ChartKind::kYear, "year"}};
// The default first.
inline constexpr KindName<Projection> kProjectionNames[] = {
    {Projection::kCylindrical, "cylindrical"}, {Projection::kPolar, "polar"}};

}  // namespace heliotab::chart
