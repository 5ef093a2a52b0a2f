// The sun-path chart as a table format: the day tables of a run drawn as one SVG document.
#pragma once

#include <string>
#include <vector>

#include "present/day_table.hpp"

namespace heliotab::present {

void writeSunPathSvg(std::string& out, const std::vector<DayTable>& days);

}  // namespace heliotab::present
