// The two notation conversions, each step in binary64 and in the order that fixes its digits.
#include "arithmetic/notation.hpp"

#include <cmath>

namespace heliotab::arithmetic {

std::int16_t truncateToInt16(double value) {
  // Within +-2^31 the conversion itself truncates toward zero, and the low 16 bits of the
  // whole number are its remainder modulo 65536; every value the formulas meet lies there.
  if (value > -2147483648.0 && value < 2147483648.0) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(value)));
  }
  if (!std::isfinite(value)) {
    return 0;
  }
  const double wrapped = std::fmod(std::trunc(value), 65536.0);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(wrapped)));
}

double ddmmssToDecimal(double value) {
  const bool negative = value < 0.0;
  if (negative) {
    value = -value;
  }
  const std::int16_t degrees = truncateToInt16(value);
  const double fraction = value - degrees;
  const double minutes = fraction * 100;
  // Divide first, then multiply: the hundredths of a degree and then of those.
  const double q = minutes / 60 * 100;
  const std::int16_t a = truncateToInt16(q);
  const std::int16_t b = truncateToInt16((q - a) * 100);
  const double result = (a / 100.0 + degrees) + b / 10000.0;
  return negative ? -result : result;
}

double decimalToDdmmss(double value) {
  const bool negative = value < 0.0;
  if (negative) {
    value = -value;
  }
  const std::int16_t whole = truncateToInt16(value);
  const double fraction = value - whole;
  const double t = fraction * 60;
  const std::int16_t minutes = truncateToInt16(t);
  const std::int16_t seconds = truncateToInt16((t - minutes) * 60);
  const double result = (minutes / 100.0 + whole) + seconds / 10000.0;
  return negative ? -result : result;
}

}  // namespace heliotab::arithmetic
