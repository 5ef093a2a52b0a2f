// The short solar ephemeris, each formula in the order and grouping that fixes its last bits.
#include "ephemeris/solar_coordinates.hpp"

#include <cmath>

#include "arithmetic/checked.hpp"
#include "ephemeris/constants.hpp"

namespace heliotab::ephemeris {
double arcSineOf(double s) {
  const double divisor = arithmetic::squareRoot((-s) * s + 1);
  return std::atan(arithmetic::divide(s, divisor));
}

SolarState computeSolarCoordinates(std::int16_t day, std::int16_t month, std::int16_t monthOffset,
                                   double gmtHour) {
  SolarState state;
  state.dayOfYear = static_cast<std::int16_t>((275 * month) / 9 - monthOffset + day - 30);
  state.dayNumber = gmtHour / 24 + state.dayOfYear;

  const double l = state.dayNumber * 0.98564734 + 279.311;
  state.meanLongitude = l;
  const double l2 = l * 2;
  const double l4 = l2 * 2;
  const double l3 = l * 3;

  // The equation of time in tenths of a second of time, in three groups.
  const double e1 = sinDeg(l3) * 40 + cosDeg(l3) * 193;
  const double e2 = (-sinDeg(l4)) * 127 - sinDeg(l) * 978 - cosDeg(l) * 4313;
  const double e3 = sinDeg(l2) * 5966 - cosDeg(l2) * 19;
  state.equationOfTime = ((e1 + e2) + e3) / 36000;
  state.eotMinutes = (state.equationOfTime * 6000) / 100;

  const double m = state.dayNumber * 0.9856 - 3.251;
  state.meanAnomaly = m;
  // The double angle is formed after the conversion to radians.
  state.trueLongitude = (std::sin((m / degPerRad) * 2) * 0.02 + (sinDeg(m) * 1.916 + m)) + 282.565;
  state.sinDeclination = sinDeg(state.trueLongitude) * 0.39782;
  state.declination = arcSineOf(state.sinDeclination) * degPerRad;
  return state;
}

}  // namespace heliotab::ephemeris
