// The chart of a year: the date lines of the 21st of each month, the hour lines through the
// year, the solstices' sunrise and sunset azimuths on the horizon, and the marked date's path on
// top.
//
// Each date line is a <g class="date-line" data-date="YYYY-MM-21" data-dates="..."> whose
// polyline points are exactly the rows of data-date (the first of the dates it stands for; the
// others, their pairs about the solstices, lie within a fraction of a degree of it), labelled
// once. Each hour line is a <g class="hour-line" data-hour="H"> of one polyline piece per run of
// one zone offset, its points taken on the 1st, 6th, 11th, 16th, 21st and 26th of each month,
// labelled once at its highest point. The marked date is a <g class="sun-path"> as on a day chart.
#pragma once

#include <string>

#include "chart/chart_request.hpp"

namespace heliotab::chart {

std::string drawYearChart(const ChartRequest& request);

}  // namespace heliotab::chart
