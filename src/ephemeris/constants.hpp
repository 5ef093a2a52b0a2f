// The program's value of pi (a little short of the true one), the degrees in a radian derived
// from it, and the sine and cosine of degrees through it. Every sine, cosine and tangent takes
// degrees divided by degPerRad; every inverse result in radians is multiplied by it.
#pragma once

#include <cmath>

namespace heliotab::ephemeris {

inline constexpr double kPi = 3.1415926535;
inline constexpr double degPerRad = 180.0 / kPi;

// Stands in for pi/2 in every arc cosine (about 0.0000037 above it).
inline constexpr double kQuarterTurn = 1.5708;

// The sine and cosine of an angle in degrees.
inline double sinDeg(double degrees) {
  return std::sin(degrees / degPerRad);
}
inline double cosDeg(double degrees) {
  return std::cos(degrees / degPerRad);
}

}  // namespace heliotab::ephemeris
