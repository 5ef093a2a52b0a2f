// The chart of a year.
#include "chart/year_chart.hpp"

#include "chart/day_chart.hpp"

namespace heliotab::chart {

std::string drawYearChart(const ChartRequest& request) {
  ChartRequest one = request;
  one.days = 1;
  return drawDayChart(one);
}

}  // namespace heliotab::chart
