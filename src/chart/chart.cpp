// The kinds of chart, and which one a request gets.
#include "chart/chart.hpp"

#include "chart/day_chart.hpp"
#include "chart/year_chart.hpp"

namespace heliotab::chart {

ChartKind chartKindOf(const ChartRequest& request) {
  if (request.kind) {
    return *request.kind;
  }
  if (request.days == 1) {
    return ChartKind::kDay;
  }
  return request.days <= kMostPathDates ? ChartKind::kDays : ChartKind::kYear;
}

std::string chartRequestError(const ChartRequest& request) {
  switch (chartKindOf(request)) {
    case ChartKind::kDay:
      if (request.days != 1) {
        return "--chart day draws one date, got --days " + std::to_string(request.days);
      }
      break;
    case ChartKind::kDays:
      if (request.days > kMostPathDates) {
        return "--chart days draws 1 to 7 dates, got --days " + std::to_string(request.days);
      }
      break;
    case ChartKind::kYear:
      return "";
  }
  if (request.hourClock != HourClock::kStandard) {
    return std::string(request.hourClock == HourClock::kSolar ? "--solar-time" : "--clock") +
           ": expected a year chart, whose hour lines it sets (--chart year, or --days over 7)";
  }
  return "";
}

std::string drawChart(const ChartRequest& request) {
  if (chartKindOf(request) == ChartKind::kYear) {
    return drawYearChart(request);
  }
  return drawDayChart(request);
}

}  // namespace heliotab::chart
