// The clock's texts: the time of day " 9:05:07" from which the table's first hour is taken,
// and the date " 3-07-87" that the title screen shows.
#pragma once

#include <array>

#include "input/clock.hpp"

namespace heliotab::input {

// Eight characters and a terminator.
using ClockText = std::array<char, 9>;

// Hour (tens digit blank when 0), ':', minute, ':', second.
void timeOfDayText(const Clock& clock, ClockText& text);
// Month (tens digit blank when 0), '-', day, '-', last two digits of the year.
void dateText(const Clock& clock, ClockText& text);
// The current hour 0..23 as a whole number, taken from the time of day text.
double readClockHour(const Clock& clock);

}  // namespace heliotab::input
