// The 1987 formulas take a date, a GMT hour and a west-positive longitude: the moment and the
// place are converted once, here, at their door.
#include "almanac/model_1987.hpp"

#include <cmath>
#include <cstdint>

#include "almanac/day_events.hpp"
#include "arithmetic/notation.hpp"
#include "calendar/civil_date.hpp"
#include "ephemeris/horizon_times.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/solar_coordinates.hpp"
#include "ephemeris/sun_position.hpp"

namespace heliotab::almanac {
namespace {

constexpr long kSecondsPerDay = 86400;

// Days since 1970 and the second of that day, for a moment.
struct DayAndSecond {
  long days = 0;
  long second = 0;
};

// Seconds since 1970 come in 64 bits: a long has only 32 on Windows, which ends in 2038.
DayAndSecond splitMoment(std::int64_t seconds) {
  auto days = static_cast<long>(seconds / kSecondsPerDay);
  auto second = static_cast<long>(seconds % kSecondsPerDay);
  if (second < 0) {
    second += kSecondsPerDay;
    days -= 1;
  }
  return {days, second};
}

// The frame of the 1987 formulas for a date and a place; its zone is the page's, the longitude
// divided by 15 and truncated.
ephemeris::ObserverFrame frameOf(const calendar::CivilDate& date, const Place& place) {
  ephemeris::ObserverInput observer;
  observer.day = static_cast<std::int16_t>(date.day);
  observer.month = static_cast<std::int16_t>(date.month);
  // Only the year modulo 4 counts, which is the Gregorian rule from 1901 to 2099.
  observer.year = static_cast<std::int16_t>(date.year);
  ephemeris::ObserverFrame frame = ephemeris::prepareObserverFrame(observer, 0.0);
  frame.latitudeDeg = place.latitude;
  frame.longitudeDeg = -place.longitude;
  frame.zoneHours = arithmetic::truncateToInt16(frame.longitudeDeg / 15);
  return frame;
}

// Seconds after midnight of an H.MMSS zone time: its digits as the page header shows them,
// four after the point (the minutes and seconds are whole, as decimalToDdmmss truncates them).
long secondsOfClockValue(double value) {
  const long digits = std::lround(value * 10000.0);
  return digits / 10000 * 3600L + digits / 100 % 100 * 60L + digits % 100;
}

// The sunrise and sunset of the formulas' horizon times for the date of the page's zone that
// holds the middle of `day`, the sun's coordinates taken at that date's zone noon, in the
// page's zone time (H.MMSS).
DayEvents pageEvents(const DaySpan& day, const Place& place) {
  const auto middle = static_cast<std::int64_t>(
      (day.start.time_since_epoch().count() + day.end.time_since_epoch().count()) / 2);
  const long zoneEastSeconds = -3600L * frameOf(calendar::CivilDate{1970, 1, 1}, place).zoneHours;
  const DayAndSecond local = splitMoment(middle + zoneEastSeconds);
  const calendar::CivilDate date = calendar::civilFromDays(local.days);
  const ephemeris::ObserverFrame frame = frameOf(date, place);
  // The zone counts west positive: GMT is the zone time plus the zone's hours.
  const double noonGmt = 12.0 + frame.zoneHours;
  const ephemeris::SolarState state = ephemeris::computeSolarCoordinates(
      static_cast<std::int16_t>(date.day), static_cast<std::int16_t>(date.month), frame.monthOffset,
      noonGmt);
  const ephemeris::HorizonTimes horizon =
      ephemeris::computeHorizonTimes(state, frame.latitudeDeg, frame.longitudeDeg, frame.zoneHours);

  // The formulas' horizon is the geometric one: the centre at 0 degrees.
  DayEvent sunrise;
  DayEvent sunset;
  sunrise.level = 0.0;
  sunset.level = 0.0;
  if (horizon.noCrossing) {
    const Absence why = horizon.cosHorizonHourAngle < 0 ? Absence::kPolarDay : Absence::kPolarNight;
    sunrise.absence = why;
    sunset.absence = why;
  } else {
    const std::int64_t midnight = std::int64_t{local.days} * kSecondsPerDay - zoneEastSeconds;
    const auto at = [midnight](double clock) {
      return UtcMoment{std::chrono::seconds{midnight + secondsOfClockValue(clock)}};
    };
    sunrise.moments.push_back(at(horizon.sunriseLst));
    sunrise.elevations.push_back(0.0);
    sunset.moments.push_back(at(horizon.sunsetLst));
    sunset.elevations.push_back(0.0);
  }
  DayEvents events;
  events[EventKind::kSunrise] = sunrise;
  events[EventKind::kSunset] = sunset;
  return events;
}

class Model1987 final : public SunModel {
 public:
  SunSight sightAt(UtcMoment moment, const Place& place) const override {
    return sight1987(moment, place);
  }
  // Its formulas give sunrise and sunset only; no further level is searched on this sun.
  DayEvents eventsOf(const DaySpan& day, const Place& place,
                     std::span<const double>) const override {
    return pageEvents(day, place);
  }
  const ModelInfo& info() const override { return info_; }

 private:
  ModelInfo info_{.name = "1987",
                  .description =
                      "Sun positions from HELIOTAB's own low-precision formulas, as in its "
                      "tables; elevation above the geometric horizon, without refraction.",
                  .accuracy = "within 0.5 degree of a modern ephemeris from 1901 to 2099",
                  .angleDecimals = 1,
                  .refraction = false,
                  .firstYear = 1901,
                  .lastYear = 2099,
                  .takesSettings = false,
                  .searchesAngles = false,
                  .writesPages = true,
                  .defaultZone = "page"};
};

}  // namespace

SunSight sight1987(UtcMoment moment, const Place& place) {
  // Seconds since 1970 in 64 bits: a long has only 32 on Windows, which ends in 2038.
  const auto seconds = static_cast<std::int64_t>(moment.time_since_epoch().count());
  auto days = static_cast<long>(seconds / kSecondsPerDay);
  auto secondOfDay = static_cast<long>(seconds % kSecondsPerDay);
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    days -= 1;
  }
  const calendar::CivilDate date = calendar::civilFromDays(days);

  const auto day = static_cast<std::int16_t>(date.day);
  const auto month = static_cast<std::int16_t>(date.month);
  // Only the year modulo 4 counts, which is the Gregorian rule from 1901 to 2099.
  const ephemeris::DayCountFigures figures =
      ephemeris::dayCountFiguresOf(static_cast<std::int16_t>(date.year), month);

  const double gmtHour = static_cast<double>(secondOfDay) / 3600.0;
  const ephemeris::SolarState state =
      ephemeris::computeSolarCoordinates(day, month, figures.monthOffset, gmtHour);
  const ephemeris::SunPosition sun =
      ephemeris::computeSunPosition(state, gmtHour, place.latitude, -place.longitude);

  SunSight sight;
  sight.elevation = sun.rowElevation;
  sight.apparentElevation = sun.rowElevation;
  sight.azimuth = sun.rowAzimuth >= 360.0 ? sun.rowAzimuth - 360.0 : sun.rowAzimuth;
  sight.declination = state.declination;
  sight.equationOfTime = state.equationOfTime * 60.0;
  // The formulas count the hour angle east positive (before noon); the interface west positive.
  double hourAngle = -sun.localHourAngle;
  if (hourAngle > 180.0) {
    hourAngle -= 360.0;
  } else if (hourAngle < -180.0) {
    hourAngle += 360.0;
  }
  sight.hourAngle = hourAngle;
  sight.zenith = 90.0 - sight.apparentElevation;
  return sight;
}

std::unique_ptr<SunModel> make1987Model() {
  return std::make_unique<Model1987>();
}

}  // namespace heliotab::almanac
