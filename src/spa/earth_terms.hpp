// The Earth's heliocentric longitude, latitude and distance from the Sun, summed from the
// periodic terms of the modern sun at a moment of terrestrial time.
#pragma once

namespace heliotab::spa {

struct HeliocentricEarth {
  double longitude = 0.0;  // L, degrees, 0..360
  double latitude = 0.0;   // B, degrees
  double radius = 0.0;     // R, astronomical units
};

// `millennia` is the Julian ephemeris millennium (JME): TT Julian millennia from J2000.0.
HeliocentricEarth heliocentricEarth(double millennia);

}  // namespace heliotab::spa
