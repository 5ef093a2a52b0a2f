// The page format: the interactive page's rows for the 1987 sun, with the page's own texts.
#pragma once

#include <string>

#include "present/page_table.hpp"

namespace heliotab::present {

// Appends day `index` of a run to `out`: a header line with the date, place, zone, sunrise
// and sunset, the column names and the rows; a blank line before every day but the first.
void writePageDay(std::string& out, const PageDay& day, long index);

}  // namespace heliotab::present
