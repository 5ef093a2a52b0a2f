// The table command's days: one walk of the tracking step per date, turned into the plain day
// records that every output format takes.
#pragma once

#include "calendar/civil_date.hpp"
#include "input/table_options.hpp"
#include "present/page_table.hpp"

namespace heliotab::table {

// The moments of one date's walk: from a zone time, `rowCount` rows `stepMinutes` apart.
struct RowRange {
  int fromMinutes = 0;
  long rowCount = 1;
  int stepMinutes = 15;
};

// The range that --from, --to and --step give.
RowRange rowRangeOf(const input::TableOptions& options);

// One date's walk. Throws arithmetic::DivisionByZero where the interactive table would report it.
present::PageDay buildPageDay(const input::TablePlace& place, const calendar::CivilDate& date,
                              const RowRange& range);

}  // namespace heliotab::table
