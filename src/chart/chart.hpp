// A sun-path chart as one self-contained SVG document (UTF-8, nothing from outside: no fonts,
// scripts or links), of the kind the request asks for or its number of dates gives.
#pragma once

#include <string>

#include "chart/chart_request.hpp"

namespace heliotab::chart {

// The document. The request must be drawable (chartRequestError empty).
std::string drawChart(const ChartRequest& request);

}  // namespace heliotab::chart
