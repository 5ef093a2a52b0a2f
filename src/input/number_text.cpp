// Scanning a number text and converting it, correctly rounded, to binary64.
#include "input/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "console/numeric_fault.hpp"
#include "input/characters.hpp"

namespace heliotab::input {
NumberText readNumberText(console::Console& console, std::string_view text) {
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };
  while (isBlank(at(i))) {
    ++i;
  }
  bool negative = false;
  if (at(i) == '+' || at(i) == '-') {
    negative = at(i) == '-';
    ++i;
  }
  std::string mantissa;
  bool sawPoint = false;
  bool sawDigit = false;
  for (;; ++i) {
    const char c = at(i);
    if (isDigit(c)) {
      sawDigit = true;
      mantissa.push_back(c);
    } else if (c == '.' && !sawPoint) {
      sawPoint = true;
      mantissa.push_back(c);
    } else {
      break;
    }
  }
  // An 'e' right after the mantissa is always taken, even with no exponent digits after it.
  std::string exponent;
  if (at(i) == 'e' || at(i) == 'E') {
    ++i;
    if (at(i) == '+' || at(i) == '-') {
      exponent.push_back(at(i));
      ++i;
    }
    while (isDigit(at(i))) {
      exponent.push_back(at(i));
      ++i;
    }
  }
  NumberText result;
  result.length = i;
  if (!sawDigit) {
    result.value = negative ? -0.0 : 0.0;
    return result;
  }
  std::string spelled = mantissa;
  const std::size_t firstDigit = exponent.find_first_not_of("+-");
  if (firstDigit != std::string::npos) {
    // Leading zeros say nothing, and any exponent of more than six digits is far out of the
    // binary64 range either way.
    std::string digits = exponent.substr(firstDigit);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
    spelled += 'e';
    spelled += exponent.substr(0, firstDigit);
    spelled += digits.size() > 6 ? "999999" : digits;
  }
  double value = std::strtod(spelled.c_str(), nullptr);
  value = console::storeDouble(console, value);
  result.value = negative ? -value : value;
  return result;
}

}  // namespace heliotab::input
