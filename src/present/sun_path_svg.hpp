// The sun-path diagram as one self-contained SVG document: the chart of sun_path_chart.hpp with
// its axes, night shading, paths, hour dots, sunrise and sunset marks, legend and caption.
//
// The plot area's place and degree ranges are written on the root element, so that a reader of
// the document can map any point back to azimuth and elevation:
//   data-plot-left, data-plot-top, data-plot-width, data-plot-height   (drawing units)
//   data-azimuth-min="0" data-azimuth-max="360"                        (left to right)
//   data-elevation-min, data-elevation-max="90"                        (bottom to top)
// Each date is a <g class="sun-path" data-date="YYYY-MM-DD"> holding one <polyline
// class="path-piece"> per stretch between wraps across north (its points are exactly the rows),
// <line class="wrap-join"> pieces from a break to the chart's edge, one <g class="hour"> per
// whole-hour row (its zone time as <title>, a circle at the row, and the time as text where
// there is room), and one <g class="sunrise"> or <g class="sunset"> per horizon crossing on a
// day that has that time (the time as <title>, a triangle at the crossing, and the time as
// text where there is room).
// The document is written in UTF-8 and needs nothing from outside: no fonts, scripts or links.
#pragma once

#include <string>
#include <string_view>

#include "present/sun_path_chart.hpp"

namespace heliotab::present {

std::string renderSunPathSvg(const SunPathChart& chart);

// "zone time = GMT − 5 h", "zone time = GMT + 9 h", "zone time = GMT".
std::string zoneText(int zoneHours);

}  // namespace heliotab::present
