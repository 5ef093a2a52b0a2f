// The formatter's conversions and the exact decimal rounding of reals.
#include "text/format.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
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

template <class T>
const T& argumentAs(const FormatArg& arg) {
  const T* value = std::get_if<T>(&arg.get());
  if (value == nullptr) {
    throw std::logic_error("format argument of the wrong kind");
  }
  return *value;
}

// Pads what was appended to `out` from `start` on to the conversion's width: blanks after it
// when left-justified, else before it (a move of those few bytes, never of the text before).
void padFrom(std::string& out, std::size_t start, const Conversion& conversion) {
  const std::size_t length = out.size() - start;
  if (static_cast<int>(length) >= conversion.width) {
    return;
  }
  const std::size_t blanks = static_cast<std::size_t>(conversion.width) - length;
  if (conversion.leftJustify) {
    out.append(blanks, ' ');
  } else {
    out.insert(start, blanks, ' ');
  }
}

void appendConverted(std::string& out, const Conversion& conversion, const FormatArg& arg) {
  const std::size_t start = out.size();
  switch (conversion.kind) {
    case 'd': {
      char digits[24];
      const auto result = std::to_chars(digits, digits + sizeof digits, argumentAs<long>(arg));
      out.append(digits, result.ptr);
      break;
    }
    case 'c':
      out.push_back(argumentAs<char>(arg));
      break;
    case 's': {
      std::string_view text = argumentAs<std::string_view>(arg);
      if (conversion.precision >= 0 && static_cast<int>(text.size()) > conversion.precision) {
        text = text.substr(0, static_cast<std::size_t>(conversion.precision));
      }
      out += text;
      break;
    }
    case 'f':
      appendFixedPoint(out, argumentAs<double>(arg),
                       conversion.precision < 0 ? 6 : conversion.precision);
      break;
    default:
      throw std::logic_error("unsupported conversion");
  }
  padFrom(out, start, conversion);
}

int readNumber(std::string_view format, std::size_t& i) {
  int n = 0;
  while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
    n = n * 10 + (format[i] - '0');
    ++i;
  }
  return n;
}

__extension__ using Wide = unsigned __int128;

// The digits of a whole number, written backwards from `end`; gives where they begin.
char* digitsBefore(char* end, Wide number) {
  // Most numbers fit 64 bits, whose division is one instruction rather than a call.
  while (number > ~std::uint64_t{0}) {
    *--end = static_cast<char>('0' + static_cast<int>(number % 10));
    number /= 10;
  }
  auto narrow = static_cast<std::uint64_t>(number);
  do {
    *--end = static_cast<char>('0' + static_cast<int>(narrow % 10));
    narrow /= 10;
  } while (narrow != 0);
  return end;
}

constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr std::uint64_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

enum class Ties { kAwayFromZero, kToEven };

// `magnitude` scaled by 10^precision and rounded to the nearest, ties as asked, exactly, for the
// values the program prints (below 2^53, at most 9 decimals): the binary value is an integer
// mantissa over a power of two, read off its bits, so one wide multiplication and a shift give
// quotient and remainder. Returns false where that does not hold.
bool scaledNumber(double magnitude, int precision, Ties ties, Wide& quotient) {
  if (precision < 0 || precision > 9 || !(magnitude < 0x1p53)) {
    return false;
  }
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int shift = biased == 0 ? 1074 : 1075 - biased;
  const Wide scaled = Wide{mantissa} * kPowersOfTen[precision];
  if (shift == 0) {
    quotient = scaled;
    return true;
  }
  quotient = 0;
  if (shift < 120) {
    quotient = scaled >> shift;
    const Wide remainder = scaled - (quotient << shift);
    const Wide half = Wide{1} << (shift - 1);
    if (remainder > half || (remainder == half && (ties == Ties::kAwayFromZero || quotient % 2))) {
      ++quotient;
    }
  }
  return true;
}

// The same digits from the exact decimal expansion that glibc prints when asked for at least
// as many decimals as the value has bits after the binary point.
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

// The sign, the digits before the point (at least one) and the decimals of a scaled number
// whose digits are [begin, end).
void appendScaled(std::string& out, bool negative, const char* begin, const char* end,
                  int precision) {
  if (negative) {
    out.push_back('-');
  }
  const auto decimals = static_cast<std::ptrdiff_t>(precision);
  const std::ptrdiff_t integerDigits = (end - begin) - decimals;
  if (integerDigits <= 0) {
    out.push_back('0');
    if (precision > 0) {
      out.push_back('.');
      out.append(static_cast<std::size_t>(-integerDigits), '0');
      out.append(begin, static_cast<std::size_t>(end - begin));
    }
    return;
  }
  out.append(begin, begin + integerDigits);
  if (precision > 0) {
    out.push_back('.');
    out.append(begin + integerDigits, end);
  }
}

void appendNonFinite(std::string& out, bool negative, double magnitude) {
  out += negative ? "-" : "";
  out += std::isnan(magnitude) ? "nan" : "inf";
}

// A scaled number's text put together backwards in place and appended at once: its decimals,
// the point, at least one digit before it, and the sign; at most 25 digits (2^53 * 10^9).
void appendScaledNumber(std::string& out, bool negative, Wide quotient, int precision) {
  char text[48];
  char* const end = text + sizeof text;
  char* begin = end;
  if (quotient > ~std::uint64_t{0}) {
    // Beyond 64 bits only for many decimals of a large value: the slow division, rarely.
    begin = digitsBefore(end, quotient);
    while (end - begin <= precision) {
      *--begin = '0';
    }
    const int integerDigits = static_cast<int>(end - begin) - precision;
    if (precision > 0) {
      std::memmove(begin - 1, begin, static_cast<std::size_t>(integerDigits));
      begin[integerDigits - 1] = '.';
      --begin;
    }
  } else {
    auto number = static_cast<std::uint64_t>(quotient);
    int decimals = precision;
    for (; decimals >= 2; decimals -= 2) {
      begin -= 2;
      std::memcpy(begin, kDigitPairs + 2 * (number % 100), 2);
      number /= 100;
    }
    if (decimals == 1) {
      *--begin = static_cast<char>('0' + number % 10);
      number /= 10;
    }
    if (precision > 0) {
      *--begin = '.';
    }
    while (number >= 10) {
      begin -= 2;
      std::memcpy(begin, kDigitPairs + 2 * (number % 100), 2);
      number /= 100;
    }
    if (number != 0 || begin == end || *begin == '.') {
      *--begin = static_cast<char>('0' + number);
    }
  }
  if (negative) {
    *--begin = '-';
  }
  out.append(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

void appendFixedPoint(std::string& out, double value, int precision) {
  if (precision < 0) {
    precision = 6;  // as a format without a precision
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    appendNonFinite(out, negative, magnitude);
    return;
  }
  Wide quotient = 0;
  if (scaledNumber(magnitude, precision, Ties::kAwayFromZero, quotient)) {
    appendScaledNumber(out, negative, quotient, precision);
    return;
  }
  const std::string digits = expandedDigits(magnitude, precision);
  appendScaled(out, negative, digits.data(), digits.data() + digits.size(), precision);
}

void appendDecimal(std::string& out, double value, int decimals, ZeroSign zero) {
  if (decimals < 0) {
    decimals = 6;  // as printf takes a negative precision
  }
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    appendNonFinite(out, negative, magnitude);
    return;
  }
  Wide quotient = 0;
  if (scaledNumber(magnitude, decimals, Ties::kToEven, quotient)) {
    appendScaledNumber(out, negative && (quotient != 0 || zero == ZeroSign::kKept), quotient,
                       decimals);
    return;
  }
  // Huge values and long fractions are rare enough for the C library's own exact digits.
  // At most a sign, 309 digits before the point, the point and the decimals.
  std::vector<char> buffer(static_cast<std::size_t>(320 + std::max(decimals, 0)));
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
  std::string_view text(buffer.data(), static_cast<std::size_t>(length));
  if (zero == ZeroSign::kDropped && text.front() == '-' &&
      text.find_first_not_of("0.", 1) == std::string_view::npos) {
    text.remove_prefix(1);
  }
  out += text;
}

std::string fixedPoint(double value, int precision) {
  std::string text;
  appendFixedPoint(text, value, precision);
  return text;
}

void appendFormatted(std::string& out, std::string_view format,
                     std::initializer_list<FormatArg> args) {
  auto next = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      // The literal text up to the next conversion, at once.
      const std::size_t percent = std::min(format.find('%', i), format.size());
      out.append(format.substr(i, percent - i));
      i = percent - 1;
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
    appendConverted(out, conversion, *next++);
  }
}

std::string formatText(std::string_view format, std::initializer_list<FormatArg> args) {
  std::string out;
  appendFormatted(out, format, args);
  return out;
}

}  // namespace heliotab::text
