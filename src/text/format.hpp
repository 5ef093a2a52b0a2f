// printf-style formatting of the program's texts: %d %c %s %f with the '-' flag, width and
// precision. Reals are rounded from their exact binary value half away from zero at the last
// printed decimal, and a negative value that rounds to zero keeps its sign ("-0.00").
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace heliotab::text {

// One argument of a format; the conversion it meets must match its kind.
class FormatArg {
 public:
  FormatArg(int value) : value(static_cast<long>(value)) {}
  FormatArg(long value) : value(value) {}
  FormatArg(std::int16_t value) : value(static_cast<long>(value)) {}
  FormatArg(char value) : value(value) {}
  FormatArg(double value) : value(value) {}
  FormatArg(const char* value) : value(std::string_view(value)) {}
  FormatArg(std::string_view value) : value(value) {}

  const std::variant<long, char, double, std::string_view>& get() const { return value; }

 private:
  std::variant<long, char, double, std::string_view> value;
};

// Formats `format` with `args`; throws std::logic_error when a conversion and its argument
// disagree or an argument is missing (a fault of the program's own texts).
std::string formatText(std::string_view format, std::initializer_list<FormatArg> args);
// The same, appended to `out`.
void appendFormatted(std::string& out, std::string_view format,
                     std::initializer_list<FormatArg> args);

// The fixed-point digits of `value` with `precision` decimals, rounded half away from zero.
std::string fixedPoint(double value, int precision);
// The same, appended to `out`.
void appendFixedPoint(std::string& out, double value, int precision);

// `value` with `decimals` decimals exactly as printf's "%.*f" writes it in the default rounding
// mode: the exact binary value rounded to the nearest, ties to even ("0.125" to 2 decimals is
// "0.12"), a negative value that rounds to zero as "-0.00", "nan" and "inf" with their signs.
// The data formats' numbers, which follow the C library rather than the page; with
// ZeroSign::kDropped a value that rounds to zero is written without its sign ("0.0").
enum class ZeroSign { kKept, kDropped };
void appendDecimal(std::string& out, double value, int decimals, ZeroSign zero = ZeroSign::kKept);

}  // namespace heliotab::text
