// The chart of one date, or of 2 to 7 dates: each date's path at its rows' moments with a dot at
// every whole hour of the zone clock, sunrise and sunset marked where the path meets the horizon,
// the dawns and dusks where it crosses the twilight bands, and the times where there is room.
//
// Each date is a <g class="sun-path" data-date="YYYY-MM-DD" aria-label="..."> holding its
// <polyline class="path-piece"> pieces (their points are exactly the rows) and <line
// class="wrap-join"> steps to the edges, one <g class="hour"> per whole-hour row (the time as
// <title>, a circle on the row, and the time as text where there is room), one <g
// class="sunrise"> or <g class="sunset"> per event moment (the time in its <title>, a triangle on
// the horizon at the sun's azimuth at that moment, and on a chart of one date the time as text),
// and one <g class="twilight"> per dawn or dusk moment.
#pragma once

#include <string>

#include "chart/chart_request.hpp"

namespace heliotab::chart {

std::string drawDayChart(const ChartRequest& request);

}  // namespace heliotab::chart
