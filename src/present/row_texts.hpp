// The texts of a table row, which the report page prints and the table command's formats write,
// and the sunrise and sunset as HH:MM:SS from the digits of the page header.
#pragma once

#include <string>

namespace heliotab::present {

// An H.MMSS value as the page shows it: "%2.2f" with its point turned into a colon ("9:05").
std::string hourMinuteText(double value);
// The elevation ("%2.1f") and the azimuth ("%3.1f") as the page shows them.
std::string elevationText(double degrees);
std::string azimuthText(double degrees);
// A sunrise or sunset (H.MMSS, zone time) as HH:MM:SS, from the digits the page header shows.
std::string clockTimeText(double value);

}  // namespace heliotab::present
