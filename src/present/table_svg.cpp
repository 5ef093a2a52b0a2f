// The day tables of a run handed to the sun-path chart: the place as the text format writes it,
// the zone, the model's own words on its accuracy, and for every date its sunrise, sunset, polar
// state and rows in zone time.
#include "present/table_svg.hpp"

#include <cstdint>

#include "calendar/civil_date.hpp"
#include "present/data_text.hpp"
#include "present/sun_path_svg.hpp"

namespace heliotab::present {

namespace {

// "5:00" or "14:15": the zone clock's hour and minute, as the chart labels its hour dots.
std::string chartTime(const TableRow& row) {
  // Seconds since 1970 in 64 bits: a long has only 32 on Windows, which ends in 2038.
  const auto local = static_cast<std::int64_t>((row.utc.time_since_epoch() + row.offset).count());
  const auto second = static_cast<long>(((local % 86400) + 86400) % 86400);
  const long minute = second / 60 % 60;
  return std::to_string(second / 3600) + ":" + static_cast<char>('0' + minute / 10) +
         static_cast<char>('0' + minute % 10);
}

std::string eventTime(const DayTable& table, const std::optional<almanac::DayEvent>& event) {
  if (!event || event->moments.empty() || table.zone == nullptr) {
    return "";
  }
  std::string text;
  appendClockTime(text, event->moments.front(), table.zone->offsetAt(event->moments.front()));
  return text;
}

PolarState polarOf(const DayTable& table) {
  const auto& sunrise = table.events.sunrise;
  if (!sunrise || !sunrise->moments.empty()) {
    return PolarState::kNone;
  }
  if (sunrise->absence == "polar day") {
    return PolarState::kDay;
  }
  return sunrise->absence == "polar night" ? PolarState::kNight : PolarState::kNone;
}

SunPathDay chartDay(const DayTable& table) {
  SunPathDay day;
  day.date = calendar::isoDateText(table.date);
  day.sunrise = eventTime(table, table.events.sunrise);
  day.sunset = eventTime(table, table.events.sunset);
  day.polar = polarOf(table);
  day.rows.reserve(table.rows.size());
  for (const TableRow& row : table.rows) {
    day.rows.push_back({chartTime(row), row.sight.elevation, row.sight.azimuth});
  }
  return day;
}

}  // namespace

void writeSunPathSvg(std::string& out, const std::vector<DayTable>& days) {
  SunPathChart chart;
  if (!days.empty()) {
    const DayTable& first = days.front();
    if (first.model != nullptr) {
      chart.algorithmNote = first.model->description + " Measured: " + first.model->accuracy + ".";
    }
    chart.latitude = first.latitudeText;
    chart.longitude = first.longitudeText + (first.dms ? " (DD.MMSS)" : "");
    // The chart counts the zone in whole hours, west positive: zone time = GMT - zoneHours.
    const long offset = first.offsets.empty() ? 0 : static_cast<long>(first.offsets[0].count());
    chart.zoneHours = static_cast<int>(-offset / 3600);
  }
  chart.days.reserve(days.size());
  for (const DayTable& table : days) {
    chart.days.push_back(chartDay(table));
  }
  out += renderSunPathSvg(chart);
}

}  // namespace heliotab::present
