// Where the sun stands for one moment: hour angles, elevation above the geometric horizon and
// azimuth from north through east.
#pragma once

#include "ephemeris/solar_coordinates.hpp"

namespace heliotab::ephemeris {

struct SunPosition {
  double greenwichHourAngle = 0.0;
  double localHourAngle = 0.0;  // positive before local apparent noon
  double sinElevation = 0.0;
  double rowElevation = 0.0;  // degrees, -90..90
  double cosAzimuth = 0.0;
  double rowAzimuth = 0.0;  // degrees, 0..360
};

SunPosition computeSunPosition(const SolarState& state, double gmtHour, double latitudeDeg,
                               double longitudeDeg);
// The same in two parts: the hour angles and the elevation, which is all a step below the
// horizon needs, and then the azimuth from them.
SunPosition computeSunElevation(const SolarState& state, double gmtHour, double latitudeDeg,
                                double longitudeDeg);
SunPosition completeSunPosition(SunPosition elevation, const SolarState& state, double latitudeDeg);

}  // namespace heliotab::ephemeris
