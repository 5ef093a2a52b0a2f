// The one serializer of the charts: a model whose labels are placed, written as a self-contained
// SVG document (see chart_svg.hpp for the root element's mapping attributes).
#pragma once

#include <string>

#include "chart/chart_model.hpp"

namespace heliotab::chart {

std::string writeChart(const ChartModel& model);

}  // namespace heliotab::chart
