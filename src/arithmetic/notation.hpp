// DD.MMSS and H.MMSS notation: degrees (or hours) before the point, two digits of minutes,
// two further digits. Converting in is not the inverse of converting out: in, the two further
// digits are hundredths of a minute; out, they are true seconds. Both truncate.
#pragma once

#include <cstdint>

namespace heliotab::arithmetic {

// A whole number by truncation toward zero, held in 16 bits (wrapping modulo 65536).
std::int16_t truncateToInt16(double value);

// DD.MMSS to decimal degrees (or H.MMSS to decimal hours), truncated to four decimals.
double ddmmssToDecimal(double value);
// Decimal degrees (or hours) to DD.MMSS (or H.MMSS), minutes and seconds truncated.
double decimalToDdmmss(double value);

}  // namespace heliotab::arithmetic
