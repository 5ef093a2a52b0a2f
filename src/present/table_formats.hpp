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

// A format of rows has a writer; the chart (svg) has none, being drawn from the sun model.
struct TableFormat {
  std::string_view name;
  DayWriter writeDay = nullptr;
};

// Every format, the default first. A new format is one more entry here.
std::span<const TableFormat> tableFormats();
const TableFormat* findTableFormat(std::string_view name);
std::vector<std::string_view> tableFormatNames();

}  // namespace heliotab::present
