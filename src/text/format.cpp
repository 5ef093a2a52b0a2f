// The formatter's conversions and the exact decimal rounding of reals.
#include "text/format.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace heliotab::text {
namespace {

struct Conversion {
  bool leftJustify = false;
  int width = 0;
  int precision = -1;
  char kind = 0;
};

std::string pad(std::string text, const Conversion& conversion) {
  if (static_cast<int>(text.size()) >= conversion.width) {
    return text;
  }
  const std::string blanks(conversion.width - text.size(), ' ');
  return conversion.leftJustify ? text + blanks : blanks + text;
}

template <class T>
const T& argumentAs(const FormatArg& arg) {
  const T* value = std::get_if<T>(&arg.get());
  if (value == nullptr) {
    throw std::logic_error("format argument of the wrong kind");
  }
  return *value;
}

std::string convert(const Conversion& conversion, const FormatArg& arg) {
  switch (conversion.kind) {
    case 'd':
      return pad(std::to_string(argumentAs<long>(arg)), conversion);
    case 'c':
      return pad(std::string(1, argumentAs<char>(arg)), conversion);
    case 's': {
      std::string text(argumentAs<std::string_view>(arg));
      if (conversion.precision >= 0 && static_cast<int>(text.size()) > conversion.precision) {
        text.resize(conversion.precision);
      }
      return pad(text, conversion);
    }
    case 'f':
      return pad(
          fixedPoint(argumentAs<double>(arg), conversion.precision < 0 ? 6 : conversion.precision),
          conversion);
    default:
      throw std::logic_error("unsupported conversion");
  }
}

int readNumber(std::string_view format, std::size_t& i) {
  int n = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n = n * 10 + (format[i] - '0');
    ++i;
  }
  return n;
}

}  // namespace

namespace {

__extension__ using Wide = unsigned __int128;

// The digits of `value` scaled by 10^precision and rounded half up, exactly, for the values
// the program prints (below 2^53, at most 9 decimals): the binary value is an integer
// mantissa over a power of two, so one wide multiplication and a shift give quotient and
// remainder. Returns false where that does not hold.
bool scaledDigits(double magnitude, int precision, std::string& digits) {
  if (precision > 9 || magnitude >= 0x1p53) {
    return false;
  }
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;  // magnitude = mantissa / 2^shift, shift >= 0 here
  Wide scaled = mantissa;
  for (int i = 0; i < precision; ++i) {
    scaled *= 10;
  }
  Wide quotient = 0;
  if (shift == 0) {
    quotient = scaled;
  } else if (shift < 120) {
    quotient = scaled >> shift;
    const Wide remainder = scaled - (quotient << shift);
    if (remainder >= (Wide{1} << (shift - 1))) {
      ++quotient;
    }
  }
  digits.clear();
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(quotient % 10)));
    quotient /= 10;
  } while (quotient != 0);
  return true;
}

// The same from the exact decimal expansion that glibc prints when asked for at least as many
// decimals as the value has bits after the binary point.
std::string expandedDigits(double magnitude, int precision) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int fractionBits = std::clamp(53 - exponent, 0, 1074);
  const int decimals = std::max(precision + 1, fractionBits);
  std::vector<char> buffer(static_cast<std::size_t>(320 + decimals));
  std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, magnitude);
  const std::string exact(buffer.data());
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, precision);
  if (exact[point + 1 + precision] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') {
      digits[i--] = '0';
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  return digits;
}

}  // namespace

std::string fixedPoint(double value, int precision) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    return std::string(negative ? "-" : "") + (std::isnan(magnitude) ? "nan" : "inf");
  }
  std::string digits;
  if (!scaledDigits(magnitude, precision, digits)) {
    digits = expandedDigits(magnitude, precision);
  }
  // At least one digit before the point.
  if (static_cast<int>(digits.size()) <= precision) {
    digits.insert(0, static_cast<std::size_t>(precision + 1) - digits.size(), '0');
  }
  const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(precision);
  std::string text = negative ? "-" : "";
  text.append(digits, 0, integerDigits);
  if (precision > 0) {
    text += '.';
    text.append(digits, integerDigits);
  }
  return text;
}

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out.push_back(format[i]);
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      out.push_back('%');
      continue;
    }
    Conversion conversion;
    while (i < format.size() && format[i] == '-') {
      conversion.leftJustify = true;
      ++i;
    }
    conversion.width = readNumber(format, i);
    if (i < format.size() && format[i] == '.') {
      ++i;
      conversion.precision = readNumber(format, i);
    }
    if (i >= format.size()) {
      throw std::logic_error("format ends inside a conversion");
    }
    conversion.kind = format[i];
    if (next == args.end()) {
      throw std::logic_error("format argument missing");
    }
    out += convert(conversion, *next++);
  }
  return out;
}

}  // namespace heliotab::text
