// The texts of the data formats, written digit by digit: ISO 8601 times with an offset or in UTC,
// clock times, durations and fixed-point numbers. A run writes tens of thousands of rows, so
// nothing here goes through printf but a number too large or too long for the direct digits.
#pragma once

#include <chrono>
#include <string>

#include "almanac/sun_model.hpp"

namespace heliotab::present {

// A value the formats cannot write (NaN or an infinity): the run ends with a fault instead.
struct NonFiniteValue {};

// "2026-12-25T07:00:00-05:00", or with `utc` "2026-12-25T12:00:00Z".
void appendIsoTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset);
void appendUtcTime(std::string& out, almanac::UtcMoment utc);
// The same for a run of rows, most of them on one date: the date of each clock (the zone's and
// UTC) is worked out again only when the moment leaves the day of the one before.
class IsoTimes {
 public:
  void appendTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset);
  void appendUtc(std::string& out, almanac::UtcMoment utc);

 private:
  struct Day {
    long number = 0;
    bool known = false;
    int year = 0;
    int month = 0;
    int day = 0;
  };
  Day local_;
  Day utc_;
};

// "07:00:00": the zone clock's time of day.
void appendClockTime(std::string& out, almanac::UtcMoment utc, std::chrono::seconds offset);
// HH:MM:SS of a second of the day, 00:00:00 to 23:59:59.
void appendSecondOfDay(std::string& out, long second);
// The local apparent solar time from the hour angle (degrees, west positive): HH:MM:SS, rounded
// to the second, 00 to 23, never :60.
void appendSolarTime(std::string& out, double hourAngle);
// `value` with `decimals` digits after the point, as printf's "%.*f" writes it, but never "-0"
// or "-0.0": a value that rounds to zero is written without a sign. Throws NonFiniteValue.
void appendFixed(std::string& out, double value, int decimals);

}  // namespace heliotab::present
