// The horizon hour angle and the two crossings, moved by the latitude allowance.
#include "ephemeris/horizon_times.hpp"

#include <cmath>
#include <numbers>

#include "arithmetic/day_wrap.hpp"
#include "arithmetic/notation.hpp"
#include "ephemeris/constants.hpp"

namespace heliotab::ephemeris {

double toZoneTime(double gmt, std::int16_t zoneHours) {
  double w = gmt - zoneHours;
  // Repeated rather than single wraps, so that the long days and nights near the poles never
  // show an hour outside the day; for every value within -24..48 this is one step or none.
  arithmetic::wrapIntoDay(w);
  return arithmetic::decimalToDdmmss(w);
}

HorizonTimes computeHorizonCrossing(const SolarState& state, double latitudeDeg) {
  HorizonTimes times;
  const double c = (-std::tan(state.declination / degPerRad)) * std::tan(latitudeDeg / degPerRad);
  times.cosHorizonHourAngle = c;
  times.noCrossing = c > 1 || c < -1;
  return times;
}

HorizonTimes computeHorizonTimes(const SolarState& state, double latitudeDeg, double longitudeDeg,
                                 std::int16_t zoneHours) {
  return completeHorizonTimes(computeHorizonCrossing(state, latitudeDeg), state, latitudeDeg,
                              longitudeDeg, zoneHours);
}

HorizonTimes completeHorizonTimes(HorizonTimes times, const SolarState& state, double latitudeDeg,
                                  double longitudeDeg, std::int16_t zoneHours) {
  if (times.noCrossing) {
    return times;
  }
  const double tanLatitude = std::tan(latitudeDeg / degPerRad);
  const double c = times.cosHorizonHourAngle;
  // c exactly 1 or -1 would divide by zero in the arc sine's form: its arc tangent is then at
  // its limit, a quarter turn.
  double arcSine;
  if (c == 1 || c == -1) {
    arcSine = std::copysign(std::numbers::pi / 2, c);
  } else {
    arcSine = arcSineOf(c);
  }
  const double h0 = -arcSine + kQuarterTurn;
  times.horizonHourAngle = h0;

  double rise = ((longitudeDeg - h0 * degPerRad) / 15 - state.equationOfTime) + 12;
  rise = rise - tanLatitude * 0.1336;
  if (rise < 0) {
    rise = rise + 24;
  }
  times.sunriseGmt = rise;

  double set = (((h0 * degPerRad) + longitudeDeg) / 15 - state.equationOfTime) + 12;
  set = tanLatitude * 0.1336 + set;
  if (set > 24) {
    set = set - 24;
  }
  times.sunsetGmt = set;

  times.sunriseLst = toZoneTime(times.sunriseGmt, zoneHours);
  times.sunsetLst = toZoneTime(times.sunsetGmt, zoneHours);
  return times;
}

}  // namespace heliotab::ephemeris
