// The sun's coordinates for one moment, from the day of the year alone: day number, mean
// longitude, equation of time, mean anomaly, true longitude and declination. No angle is ever
// reduced to 0..360.
#pragma once

#include <cstdint>

namespace heliotab::ephemeris {

struct SolarState {
  std::int16_t dayOfYear = 0;
  double dayNumber = 0.0;
  double meanLongitude = 0.0;   // degrees
  double equationOfTime = 0.0;  // hours, apparent minus mean solar time
  double eotMinutes = 0.0;
  double meanAnomaly = 0.0;    // degrees
  double trueLongitude = 0.0;  // degrees
  double sinDeclination = 0.0;
  double declination = 0.0;  // degrees
};

// The arc sine of s in radians, as atan(s / sqrt((-s) * s + 1)); s of magnitude exactly 1 is a
// division by zero (arithmetic::DivisionByZero), so callers that can meet it take the limit first.
double arcSineOf(double s);

// `day` may run past the month's end (32, 33, ...) or stand at 0; the count carries on.
SolarState computeSolarCoordinates(std::int16_t day, std::int16_t month, std::int16_t monthOffset,
                                   double gmtHour);

}  // namespace heliotab::ephemeris
