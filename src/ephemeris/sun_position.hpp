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

}  // namespace heliotab::ephemeris
