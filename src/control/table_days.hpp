// The table command's days: one walk of the tracking step per date, turned into the plain day
// records that every output format takes.
#pragma once

#include <string>

#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"
#include "input/table_options.hpp"
#include "present/day_table.hpp"

namespace heliotab::control {

// The moments of one date's walk: from a zone time, `rowCount` rows `stepMinutes` apart.
struct RowRange {
  int fromMinutes = 0;
  long rowCount = 1;
  int stepMinutes = 15;
};

// The range that --from, --to and --step give.
RowRange rowRangeOf(const input::TableOptions& options);

// The place in decimal degrees, east and north positive, as the rows' formulas take it.
almanac::Place placeOf(const input::TablePlace& place);

// "40.0000N 75.0000W", with " (DD.MMSS)" after a place given so, as the text format writes it.
std::string placeText(const input::TablePlace& place);

// The page's zone of the place, east positive: the longitude divided by 15 and truncated.
int pageZoneHours(const input::TablePlace& place);

// One date's walk. Throws arithmetic::DivisionByZero where the interactive table would report it.
present::DayTable buildDayTable(const input::TablePlace& place, const calendar::CivilDate& date,
                                const RowRange& range);

}  // namespace heliotab::control
