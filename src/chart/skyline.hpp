// The skyline on a chart: the silhouette of the buildings and hills a horizon profile gives,
// drawn over the sun's paths so that the paths behind it show faint, and the marked date's
// first and last direct sun over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/chart_frame.hpp"
#include "chart/horizon_profile.hpp"
#include "chart/sky_lines.hpp"

namespace heliotab::chart {

// The silhouette's outline, in closed runs filled even-odd: on a cylindrical chart the skyline
// across the plot and back along the horizon; on a round one the skyline's ring and the
// horizon's. Where the skyline lies below the horizon there is nothing.
std::vector<std::vector<Point>> skylineOutline(const ChartFrame& frame,
                                               const HorizonProfile& profile);

// Whether a point lies inside the outline (even-odd).
bool insideOutline(const std::vector<std::vector<Point>>& outline, const Point& p);

// The first and last moments of the path when the sun stands above the skyline, found between
// its rows to the second; none where it never does.
struct DirectSun {
  std::optional<UtcMoment> first;
  std::optional<UtcMoment> last;
};
DirectSun directSun(const almanac::SunModel& model, const almanac::Place& place,
                    const SkyLine& path, const HorizonProfile& profile);

// The caption's sentence on it: "On 2026-06-21 the sun first stands above the skyline at
// 06:12 (azimuth 75.3°) and last at 17:40 (azimuth 228°)."
std::string directSunSentence(const almanac::SunModel& model, const almanac::Place& place,
                              const zones::TimeZone& zone, const calendar::CivilDate& date,
                              const SkyLine& path, const HorizonProfile& profile);

}  // namespace heliotab::chart
