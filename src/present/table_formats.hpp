// The table command's output formats: each turns the day tables into text, one day at a time,
// so that a long run never holds more than a day.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "present/day_table.hpp"

namespace heliotab::present {

// Appends day `index` of `count` to `out`; the first and the last day also write what opens
// and closes the whole output.
using DayWriter = void (*)(std::string& out, const DayTable& day, long index, long count);

// Appends the whole run to `out`, for a format that needs every day before its first byte.
using RunWriter = void (*)(std::string& out, const std::vector<DayTable>& days);

// Each format has one of the two row writers, and an events writer where it writes the day's
// events as one record per date (--events). The events are searched for only where they are
// written.
struct TableFormat {
  std::string_view name;
  DayWriter writeDay = nullptr;
  RunWriter writeRun = nullptr;
  DayWriter writeEvents = nullptr;
  bool rowsTakeEvents = true;  // whether writeDay or writeRun writes the day's events too
};

// The name of the page format, which writes the interactive page's rows (page_format.hpp).
inline constexpr std::string_view kPageFormat = "page";

// Every format, the default first. A new format is one more entry here.
std::span<const TableFormat> tableFormats();
const TableFormat* findTableFormat(std::string_view name);
// Every name --format takes: the formats here, then the page format.
std::vector<std::string_view> tableFormatNames();

}  // namespace heliotab::present
