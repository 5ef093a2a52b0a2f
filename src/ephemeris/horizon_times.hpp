// Sunrise and sunset for the moment of one step: whether the sun crosses the horizon that day
// at the observer's latitude, and if so when, in GMT and in local zone time (H.MMSS).
#pragma once

#include <cstdint>

#include "ephemeris/solar_coordinates.hpp"

namespace heliotab::ephemeris {

struct HorizonTimes {
  // Polar day or polar night: nothing below is computed, and the run ends.
  bool noCrossing = false;
  double cosHorizonHourAngle = 0.0;
  double horizonHourAngle = 0.0;  // radians
  double sunriseGmt = 0.0;
  double sunsetGmt = 0.0;
  double sunriseLst = 0.0;  // H.MMSS, local zone time
  double sunsetLst = 0.0;
};

// The zone time (H.MMSS) of a decimal GMT hour, brought into 0..24 by the day wrap.
double toZoneTime(double gmt, std::int16_t zoneHours);

// Only whether the sun crosses the horizon that day: noCrossing and cosHorizonHourAngle.
HorizonTimes computeHorizonCrossing(const SolarState& state, double latitudeDeg);

HorizonTimes computeHorizonTimes(const SolarState& state, double latitudeDeg, double longitudeDeg,
                                 std::int16_t zoneHours);
// The crossing that computeHorizonCrossing gave for the same state and latitude, with the
// times added: the same values as computeHorizonTimes.
HorizonTimes completeHorizonTimes(HorizonTimes crossing, const SolarState& state,
                                  double latitudeDeg, double longitudeDeg, std::int16_t zoneHours);

}  // namespace heliotab::ephemeris
