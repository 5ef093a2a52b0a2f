// The day tables of a run handed to the sun-path chart: the place as the text format writes it,
// the zone, and for every date its sunrise, sunset, polar state and rows.
#include "present/table_svg.hpp"

#include "calendar/civil_date.hpp"
#include "present/sun_path_svg.hpp"

namespace heliotab::present {

namespace {

constexpr std::string_view kAlgorithmNote =
    "Sun positions from HELIOTAB's own low-precision formulas, within 0.2\xC2\xB0 of a modern "
    "solar position; elevation above the geometric horizon, without refraction.";

SunPathDay chartDay(const DayTable& table) {
  SunPathDay day;
  day.date = calendar::isoDateText(table.date);
  day.sunrise = table.sunrise;
  day.sunset = table.sunset;
  day.polar = table.polar;
  day.rows.reserve(table.rows.size());
  for (const DayRow& row : table.rows) {
    day.rows.push_back({row.zoneTime, row.elevationDeg, row.azimuthDeg});
  }
  return day;
}

}  // namespace

void writeSunPathSvg(std::string& out, const std::vector<DayTable>& days) {
  SunPathChart chart;
  chart.algorithmNote = kAlgorithmNote;
  if (!days.empty()) {
    const DayTable& first = days.front();
    chart.latitude = first.latitudeText;
    chart.longitude = first.longitudeText + (first.dms ? " (DD.MMSS)" : "");
    // The chart counts the zone west positive: zone time = GMT - zoneHours.
    chart.zoneHours = -first.zoneHours;
  }
  chart.days.reserve(days.size());
  for (const DayTable& table : days) {
    chart.days.push_back(chartDay(table));
  }
  out += renderSunPathSvg(chart);
}

}  // namespace heliotab::present
