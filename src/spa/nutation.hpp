// The nutation of the Earth's axis in longitude and in obliquity, from the Moon's and the Sun's
// fundamental arguments at a moment of terrestrial time.
#pragma once

#include <array>

namespace heliotab::spa {

struct Nutation {
  // X0..X4 in degrees: the Moon's mean elongation from the Sun, the Sun's mean anomaly, the
  // Moon's mean anomaly, the Moon's argument of latitude, and the longitude of the ascending
  // node of the Moon's mean orbit.
  std::array<double, 5> arguments{};
  double longitude = 0.0;  // Δψ, degrees
  double obliquity = 0.0;  // Δε, degrees
};

// `centuries` is the Julian ephemeris century (JCE): TT Julian centuries from J2000.0.
Nutation nutationAt(double centuries);

}  // namespace heliotab::spa
