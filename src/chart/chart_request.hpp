// What a sun-path chart is asked to draw: the sun to ask, the place and its clock, the dates and
// the moments of their rows, the kind of chart and its projection.
#pragma once

#include <optional>
#include <string>

#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"
#include "chart/chart_kind.hpp"
#include "chart/horizon_profile.hpp"
#include "zones/clock_range.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::chart {

inline constexpr long kMostPathDates = 7;

struct ChartRequest {
  const almanac::SunModel* model = nullptr;
  const zones::TimeZone* zone = nullptr;
  std::string zoneSource;  // "(from the place)": how the zone was chosen
  almanac::Place place;
  std::string placeText;     // "40.0000N 75.0000W", as the text format writes the place
  calendar::CivilDate date;  // the first date, and the year chart's marked day
  long days = 1;
  zones::ClockRange rows;         // the moments of each date's rows
  std::optional<ChartKind> kind;  // none: by the number of dates
  Projection projection = Projection::kCylindrical;
  HourClock hourClock = HourClock::kStandard;  // the year chart's
  // A cylindrical chart's middle azimuth as asked (0 north, 180 south); none: the side where the
  // sun stands at noon on the (first or marked) date.
  std::optional<double> centre;
  const HorizonProfile* horizon = nullptr;  // the skyline to draw, if any
  std::string horizonName;                  // its file, as the caption names it
  bool fit = false;  // a day chart's elevations fitted to its own dates, not the place's year
};

// The kind asked for, or the one the number of dates gives: day for one, days for 2 to 7, year
// for more.
ChartKind chartKindOf(const ChartRequest& request);

// Why the request cannot be drawn ("--chart days draws 1 to 7 dates, got --days 30"), or empty.
std::string chartRequestError(const ChartRequest& request);

}  // namespace heliotab::chart
