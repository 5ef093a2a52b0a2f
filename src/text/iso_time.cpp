// Two-digit fields from a table of pairs; anything outside the plain ranges goes through the
// general integer text, so every value is written as printf's zero-padded fields would.
#include "text/iso_time.hpp"

#include <charconv>
#include <cstdlib>

namespace heliotab::text {
namespace {

constexpr char kPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// `value` with at least `digits` digits, zeros after any sign, as "%0*d" writes it.
void appendPadded(std::string& out, int value, int digits) {
  char text[16];
  char* const end = std::to_chars(text, text + sizeof text, value).ptr;
  const char* first = text;
  if (value < 0) {
    out.push_back('-');
    ++first;
  }
  for (long shown = end - text; shown < digits; ++shown) {
    out.push_back('0');
  }
  out.append(first, static_cast<std::size_t>(end - first));
}

void appendTwo(std::string& out, int value) {
  if (value >= 0 && value <= 99) {
    out.append(kPairs + 2 * value, 2);
  } else {
    appendPadded(out, value, 2);
  }
}

}  // namespace

void appendIsoDate(std::string& out, int year, int month, int day) {
  if (year >= 0 && year <= 9999) {
    out.append(kPairs + 2 * (year / 100), 2);
    out.append(kPairs + 2 * (year % 100), 2);
  } else {
    appendPadded(out, year, 4);
  }
  out.push_back('-');
  appendTwo(out, month);
  out.push_back('-');
  appendTwo(out, day);
}

void appendClockTime(std::string& out, int hour, int minute, int second) {
  appendTwo(out, hour);
  out.push_back(':');
  appendTwo(out, minute);
  out.push_back(':');
  appendTwo(out, second);
}

void appendUtcOffset(std::string& out, int offsetSeconds) {
  out.push_back(offsetSeconds < 0 ? '-' : '+');
  const int magnitude = std::abs(offsetSeconds);
  appendTwo(out, magnitude / 3600);
  out.push_back(':');
  appendTwo(out, magnitude / 60 % 60);
  if (magnitude % 60 != 0) {
    out.push_back(':');
    appendTwo(out, magnitude % 60);
  }
}

void appendIsoDateTime(std::string& out, const DateTimeFields& local, int offsetSeconds) {
  appendIsoDate(out, local.year, local.month, local.day);
  out.push_back('T');
  appendClockTime(out, local.hour, local.minute, local.second);
  appendUtcOffset(out, offsetSeconds);
}

void appendIsoDateTimeUtc(std::string& out, const DateTimeFields& utc) {
  appendIsoDate(out, utc.year, utc.month, utc.day);
  out.push_back('T');
  appendClockTime(out, utc.hour, utc.minute, utc.second);
  out.push_back('Z');
}

}  // namespace heliotab::text
