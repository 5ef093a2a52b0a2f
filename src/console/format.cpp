// The formatter's conversions and the exact decimal rounding of reals.
#include "console/format.hpp"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace heliotab::console {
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

std::string fixedPoint(double value, int precision) {
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    return std::string(negative ? "-" : "") + (std::isnan(magnitude) ? "nan" : "inf");
  }
  // glibc prints the exact decimal expansion of a binary64 value when asked for enough
  // decimals (at most 1074 are ever non-zero); the rounding is then ours.
  constexpr int kExactDecimals = 1080;
  std::vector<char> buffer(400 + kExactDecimals);
  std::snprintf(buffer.data(), buffer.size(), "%.*f", kExactDecimals, magnitude);
  std::string exact(buffer.data());
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, precision);
  const bool roundUp = exact[point + 1 + precision] >= '5';
  if (roundUp) {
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
  const std::size_t integerDigits = digits.size() - precision;
  std::string text = digits.substr(0, integerDigits);
  if (precision > 0) {
    text += '.';
    text += digits.substr(integerDigits);
  }
  return negative ? "-" + text : text;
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

}  // namespace heliotab::console
