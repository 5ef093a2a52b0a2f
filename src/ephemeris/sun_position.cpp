// The sun's elevation and azimuth, each from its own arc sine.
#include "ephemeris/sun_position.hpp"

#include <cmath>

#include "arithmetic/checked.hpp"
#include "ephemeris/constants.hpp"

namespace heliotab::ephemeris {
SunPosition computeSunPosition(const SolarState& state, double gmtHour, double latitudeDeg,
                               double longitudeDeg) {
  return completeSunPosition(computeSunElevation(state, gmtHour, latitudeDeg, longitudeDeg), state,
                             latitudeDeg);
}

SunPosition computeSunElevation(const SolarState& state, double gmtHour, double latitudeDeg,
                                double longitudeDeg) {
  SunPosition sun;
  double g = ((gmtHour + 12) + state.equationOfTime) * 15;
  if (g > 360) {
    g = g - 360;
  }
  sun.greenwichHourAngle = g;
  double h = longitudeDeg - g;
  if (h < -180) {
    h = h + 360;
  }
  sun.localHourAngle = h;

  sun.sinElevation = ((cosDeg(h) * cosDeg(latitudeDeg)) * cosDeg(state.declination)) +
                     sinDeg(latitudeDeg) * sinDeg(state.declination);
  // At the zenith or nadir the sine lands on 1 or just past it (rounding): the limit is taken
  // there, since the arc sine's own form would divide by zero.
  if (sun.sinElevation >= 1) {
    sun.rowElevation = 90;
  } else if (sun.sinElevation <= -1) {
    sun.rowElevation = -90;
  } else {
    sun.rowElevation = arcSineOf(sun.sinElevation) * degPerRad;
  }
  return sun;
}

SunPosition completeSunPosition(SunPosition sun, const SolarState& state, double latitudeDeg) {
  const double h = sun.localHourAngle;

  // The sine of the elevation is taken again from the elevation in degrees.
  const double numerator =
      sinDeg(state.declination) - sinDeg(latitudeDeg) * sinDeg(sun.rowElevation);
  sun.cosAzimuth = arithmetic::divide(arithmetic::divide(numerator, cosDeg(latitudeDeg)),
                                      cosDeg(sun.rowElevation));
  // On the meridian the cosine is 1 or -1 to the last bit, or just past it: due north or south.
  double a;
  if (sun.cosAzimuth >= 1) {
    a = 0;
  } else if (sun.cosAzimuth <= -1) {
    a = 180;
  } else {
    a = (-arcSineOf(sun.cosAzimuth) + kQuarterTurn) * degPerRad;
  }
  if (h < 0) {
    a = 360 - a;
  }
  sun.rowAzimuth = a;
  return sun;
}

}  // namespace heliotab::ephemeris
