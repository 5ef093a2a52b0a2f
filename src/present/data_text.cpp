// Digit writes for the data formats.
#include "present/data_text.hpp"

#include <cmath>
#include <cstdint>

#include "calendar/civil_date.hpp"
#include "text/format.hpp"
#include "text/iso_time.hpp"

namespace heliotab::present {
namespace {

// Counts of seconds since 1970 take 64 bits: a long has only 32 on Windows, which ends in 2038.
using Seconds = std::int64_t;

constexpr Seconds kSecondsPerDay = 86400;

Seconds floorDiv(Seconds a, Seconds b) {
  Seconds q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) {
    --q;
  }
  return q;
}

// The clock reading of a count of seconds since 1970 (UTC, or a zone's clock).
text::DateTimeFields fieldsOf(Seconds seconds) {
  const auto days = static_cast<long>(floorDiv(seconds, kSecondsPerDay));
  const calendar::CivilDate date = calendar::civilFromDays(days);
  const auto second = static_cast<int>(seconds - days * kSecondsPerDay);
  return {date.year, date.month, date.day, second / 3600, second / 60 % 60, second % 60};
}

// The same, with the date taken from `day` while the reading stays on it.
template <class Day>
text::DateTimeFields fieldsOf(Seconds seconds, Day& day) {
  const auto days = static_cast<long>(floorDiv(seconds, kSecondsPerDay));
  if (!day.known || days != day.number) {
    const calendar::CivilDate date = calendar::civilFromDays(days);
    day = {days, true, date.year, date.month, date.day};
  }
  const auto second = static_cast<int>(seconds - days * kSecondsPerDay);
  return {day.year, day.month, day.day, second / 3600, second / 60 % 60, second % 60};
}

}  // namespace

void appendSecondOfDay(std::string& out, long second) {
  text::appendClockTime(out, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
                        static_cast<int>(second % 60));
}

void appendIsoTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset) {
  text::appendIsoDateTime(out,
                          fieldsOf(static_cast<Seconds>((utc.time_since_epoch() + offset).count())),
                          static_cast<int>(offset.count()));
}

void appendUtcTime(std::string& out, almanac::UtcMoment utc) {
  text::appendIsoDateTimeUtc(out, fieldsOf(static_cast<Seconds>(utc.time_since_epoch().count())));
}

void IsoTimes::appendTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset) {
  text::appendIsoDateTime(
      out, fieldsOf(static_cast<Seconds>((utc.time_since_epoch() + offset).count()), local_),
      static_cast<int>(offset.count()));
}

void IsoTimes::appendUtc(std::string& out, almanac::UtcMoment utc) {
  text::appendIsoDateTimeUtc(out,
                             fieldsOf(static_cast<Seconds>(utc.time_since_epoch().count()), utc_));
}

void appendClockTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset) {
  const auto seconds = static_cast<Seconds>((utc.time_since_epoch() + offset).count());
  appendSecondOfDay(
      out, static_cast<long>(seconds - floorDiv(seconds, kSecondsPerDay) * kSecondsPerDay));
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
  text::appendDecimal(out, value, decimals, text::ZeroSign::kDropped);
}

}  // namespace heliotab::present
