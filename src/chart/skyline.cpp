// The skyline's silhouette on either projection and the direct sun over it.
#include "chart/skyline.hpp"

#include <algorithm>
#include <cmath>

#include "chart/chart_symbols.hpp"
#include "chart/chart_text.hpp"
#include "present/svg_text.hpp"

namespace heliotab::chart {
namespace {

// Exact in binary, so the loops reach 360 without drift: 720 azimuths on a round chart, 721 on a
// cylindrical one, which needs both edges.
constexpr double kStep = 0.5;  // degrees of azimuth between the outline's points

bool aboveSkyline(const almanac::SunModel& model, const almanac::Place& place,
                  const HorizonProfile& profile, UtcMoment moment) {
  const almanac::SunSight sight = model.sightAt(moment, place);
  // A profile below the horizon counts as the horizon, as in skylineOutline, and a sun exactly on
  // the edge counts as behind.
  return sight.elevation > std::max(0.0, profile.elevationAt(sight.azimuth));
}

// Between a moment behind the skyline and one above it (either way round), the first moment of
// the later state, to the second.
UtcMoment crossing(const almanac::SunModel& model, const almanac::Place& place,
                   const HorizonProfile& profile, UtcMoment from, UtcMoment to) {
  // The two ends must differ in state. Through each halving `from` keeps the first state and `to`
  // the other, so `to` is the answer; rows 600 seconds apart take about ten rounds.
  const bool fromAbove = aboveSkyline(model, place, profile, from);
  while (to - from > std::chrono::seconds{1}) {
    const UtcMoment middle = from + (to - from) / 2;
    if (aboveSkyline(model, place, profile, middle) == fromAbove) {
      from = middle;
    } else {
      to = middle;
    }
  }
  return to;
}

}  // namespace

std::vector<std::vector<Point>> skylineOutline(const ChartFrame& frame,
                                               const HorizonProfile& profile) {
  auto at = [&profile](double azimuth) { return std::max(0.0, profile.elevationAt(azimuth)); };
  if (frame.round()) {
    std::vector<Point> sky;
    std::vector<Point> horizon;
    for (double a = 0.0; a < 360.0; a += kStep) {
      sky.push_back(frame.at(a, at(a)));
      horizon.push_back(frame.at(a, 0.0));
    }
    // Even-odd filling leaves only the space between the rings, and nothing where they coincide.
    return {sky, horizon};
  }
  std::vector<Point> run;
  const double y0 = frame.at(frame.centreAzimuth, 0.0).y;
  for (double a = 0.0; a <= 360.0; a += kStep) {
    const double azimuth = frame.centreAzimuth - 180.0 + a;
    // x comes from the sweep, as the first and last azimuths are one direction but belong at
    // opposite edges.
    run.push_back({frame.left + a / 360.0 * frame.width, frame.at(azimuth, at(azimuth)).y});
  }
  // The right corner goes before the left: the other order would make the outline cross itself.
  run.push_back({frame.right(), y0});
  run.push_back({frame.left, y0});
  return {run};
}

bool insideOutline(const std::vector<std::vector<Point>>& outline, const Point& p) {
  bool inside = false;
  for (const std::vector<Point>& run : outline) {
    for (std::size_t i = 0, j = run.size() - 1; i < run.size(); j = i++) {
      const Point& a = run[i];
      const Point& b = run[j];
      // The uneven comparison counts a corner the outline passes through once, and skips level
      // edges, whose divisor would be zero. `inside` carries over between runs, so a point within
      // both rings flips twice and ends outside.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
  }
  return inside;
}

DirectSun directSun(const almanac::SunModel& model, const almanac::Place& place,
                    const SkyLine& path, const HorizonProfile& profile) {
  DirectSun sun;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const bool above = aboveSkyline(model, place, profile, path[i].moment);
    const bool before = i > 0 && aboveSkyline(model, place, profile, path[i - 1].moment);
    if (above && !sun.first) {
      // The first row has no earlier one to search from, so its own moment stands.
      sun.first = i == 0 ? path[i].moment
                         : crossing(model, place, profile, path[i - 1].moment, path[i].moment);
    }
    // A later setting overwrites `last`, so a building that hides the sun at midday does not end
    // the day. Together with the test for a path that ends in sun, this sets `last` whenever
    // `first` is set; directSunSentence relies on that, testing only `first`.
    if (before && !above) {
      sun.last = crossing(model, place, profile, path[i - 1].moment, path[i].moment);
    }
    if (above && i + 1 == path.size()) {
      sun.last = path[i].moment;
    }
  }
  return sun;
}

std::string directSunSentence(const almanac::SunModel& model, const almanac::Place& place,
                              const zones::TimeZone& zone, const calendar::CivilDate& date,
                              const SkyLine& path, const HorizonProfile& profile) {
  const DirectSun sun = directSun(model, place, path, profile);
  const std::string day = "On " + calendar::isoDateText(date);
  if (!sun.first) {
    return day + " the sun does not stand above the skyline.";
  }
  auto when = [&](UtcMoment m) {
    const double azimuth = model.sightAt(m, place).azimuth;
    return eventClock(zone, m).substr(0, 5) + " (azimuth " +
           present::svgNumber(std::round(azimuth * 10) / 10) + std::string(kDegree) + ")";
  };
  return day + " the sun first stands above the skyline at " + when(*sun.first) + " and last at " +
         when(*sun.last) + "; the paths behind the skyline show faint.";
}

}  // namespace heliotab::chart
