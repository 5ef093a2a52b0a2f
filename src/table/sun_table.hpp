// The table command's days for the data formats and the chart: each date's rows stepped in UTC
// from the zone's civil --from, the sun from the chosen model, and the date's own events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"
#include "input/table_options.hpp"
#include "present/day_table.hpp"
#include "zones/time_zone.hpp"
#include "zones/zone_source.hpp"

namespace heliotab::table {

// What every date of a run shares.
struct SunTableRequest {
  const almanac::SunModel* model = nullptr;
  const zones::TimeZone* zone = nullptr;
  zones::ZoneSource zoneSource = zones::ZoneSource::kGiven;
  std::string zoneDetail;        // "TZ", "/etc/localtime"
  input::TablePlace given;       // the place as the options read it
  int fromSeconds = 0;           // zone time on each date
  std::optional<int> toSeconds;  // none: to the end of the date, the next midnight excluded
  int stepMinutes = 15;
  bool rows = true;                         // false: the date's events alone
  bool events = true;                       // false: the rows alone
  std::vector<double> angles;               // further levels whose crossings the events give
  std::vector<present::RowColumn> columns;  // the row columns chosen; empty: the format's own
  std::optional<double> above;  // only the rows whose elevation, as written, is above this
};

// The place, east and north positive, in decimal degrees, whatever notation it was given in.
almanac::Place placeOf(const input::TablePlace& given);

// "40.0000N 75.0000W", with " (DD.MMSS)" after a place given so, as the text format writes it.
std::string placeText(const input::TablePlace& given);

// One date. Throws arithmetic::DivisionByZero where the 1987 formulas divide by a computed zero.
present::DayTable buildSunTable(const SunTableRequest& request, const calendar::CivilDate& date);

}  // namespace heliotab::table
