// The table command's output formats: each turns the day tables into text, one day at a time,
// so that a long run never holds more than a day.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "present/day_table.hpp"
#include "present/format_kind.hpp"

namespace heliotab::present {

// Appends day `index` of `count` to `out`; the first and the last day also write what opens
// and closes the whole output.
using DayWriter = void (*)(std::string& out, const DayTable& day, long index, long count);

// Each format of rows has a row writer, and an events writer where it writes the day's events
// as one record per date (--events). The events are searched for only where they are written.
// The chart (svg) has neither: it is drawn from the sun model (chart/chart.hpp), not from rows.
struct TableFormat {
  std::string_view name;
  DayWriter writeDay = nullptr;
  DayWriter writeEvents = nullptr;
  bool rowsTakeEvents = true;  // whether writeDay writes the day's events too
};

// The name of the page format, which writes the interactive page's rows (page_format.hpp).
inline constexpr std::string_view kPageFormat = formatName(FormatKind::kPage);

// Every format, the default first. A new format is one more entry here.
std::span<const TableFormat> tableFormats();
const TableFormat* findTableFormat(std::string_view name);
// The format of `kind`; null for the page format, which is written from the page's days.
const TableFormat* findTableFormat(FormatKind kind);
// Every name --format takes: the formats here, then the page format.
std::vector<std::string_view> tableFormatNames();

}  // namespace heliotab::present
