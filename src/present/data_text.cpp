// Digit writes for the data formats.
#include "present/data_text.hpp"

#include <cmath>
#include <cstdio>

#include "calendar/civil_date.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::present {
namespace {

constexpr long kSecondsPerDay = 86400;

void appendDigits(std::string& out, long value, int width) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 || n < width);
  while (n > 0) {
    out += digits[--n];
  }
}

long floorDiv(long a, long b) {
  long q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) {
    --q;
  }
  return q;
}

void appendDateTime(std::string& out, long seconds) {
  const long days = floorDiv(seconds, kSecondsPerDay);
  const calendar::CivilDate date = calendar::civilFromDays(days);
  appendDigits(out, date.year, 4);
  out += '-';
  appendDigits(out, date.month, 2);
  out += '-';
  appendDigits(out, date.day, 2);
  out += 'T';
  appendSecondOfDay(out, seconds - days * kSecondsPerDay);
}

}  // namespace

void appendSecondOfDay(std::string& out, long second) {
  appendDigits(out, second / 3600, 2);
  out += ':';
  appendDigits(out, second / 60 % 60, 2);
  out += ':';
  appendDigits(out, second % 60, 2);
}

void appendIsoTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset) {
  appendDateTime(out, static_cast<long>((utc.time_since_epoch() + offset).count()));
  out += zones::offsetText(offset);
}

void appendUtcTime(std::string& out, almanac::UtcMoment utc) {
  appendDateTime(out, static_cast<long>(utc.time_since_epoch().count()));
  out += 'Z';
}

void appendClockTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset) {
  const long seconds = static_cast<long>((utc.time_since_epoch() + offset).count());
  appendSecondOfDay(out, seconds - floorDiv(seconds, kSecondsPerDay) * kSecondsPerDay);
}

void appendSolarTime(std::string& out, double hourAngle) {
  if (!std::isfinite(hourAngle)) {
    throw NonFiniteValue{};
  }
  // Noon where the hour angle is zero, 4 minutes of time a degree.
  const long second = std::lround(43200.0 + hourAngle * 240.0);
  appendSecondOfDay(out, second - floorDiv(second, kSecondsPerDay) * kSecondsPerDay);
}

void appendFixed(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) {
    throw NonFiniteValue{};
  }
  static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
  const double scaled = value * kScales[decimals];
  const double rounded = std::nearbyint(scaled);
  // Near a tie the scaled product may have rounded the other way from the exact decimal
  // expansion printf rounds; there, and for values too large for a long, printf decides.
  if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-6 || std::fabs(scaled) > 1e15) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    const std::string_view written = text;
    if (written.find_first_not_of("-0.") == std::string_view::npos && written[0] == '-') {
      out += written.substr(1);
    } else {
      out += written;
    }
    return;
  }
  long units = static_cast<long>(rounded);
  if (units < 0) {
    out += '-';
    units = -units;
  }
  const long scale = static_cast<long>(kScales[decimals]);
  appendDigits(out, units / scale, 1);
  if (decimals > 0) {
    out += '.';
    appendDigits(out, units % scale, decimals);
  }
}

}  // namespace heliotab::present
