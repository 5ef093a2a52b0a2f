// The 1987 formulas take a date, a GMT hour and a west-positive longitude: the moment and the
// place are converted once, here, at their door.
#include "almanac/model_1987.hpp"

#include <cstdint>
#include <cstdio>

#include "almanac/day_events.hpp"
#include "arithmetic/notation.hpp"
#include "calendar/civil_date.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/solar_coordinates.hpp"
#include "ephemeris/sun_position.hpp"
#include "ephemeris/tracking_step.hpp"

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

// Seconds after midnight of an H.MMSS zone time, from the digits the page header prints.
long secondsOfClockValue(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.4f", value);
  int hours = 0;
  int rest = 0;
  std::sscanf(digits, "%d.%d", &hours, &rest);
  return hours * 3600L + (rest / 100) * 60L + rest % 100;
}

// The page's sunrise and sunset for the date of the page's zone that holds the middle of
// `day`: those of the page a walk started at that date's midnight opens first.
DayEvents pageEvents(const DaySpan& day, const Place& place) {
  const auto middle = static_cast<std::int64_t>(
      (day.start.time_since_epoch().count() + day.end.time_since_epoch().count()) / 2);
  const long zoneEastSeconds = -3600L * frameOf(calendar::CivilDate{1970, 1, 1}, place).zoneHours;
  const DayAndSecond local = splitMoment(middle + zoneEastSeconds);
  const calendar::CivilDate date = calendar::civilFromDays(local.days);
  const ephemeris::ObserverFrame frame = frameOf(date, place);

  ephemeris::TrackingState tracking;
  tracking.gmtHour = frame.zoneHours;
  tracking.day = static_cast<std::int16_t>(date.day);
  // No night lasts this long where the sun crosses the horizon at all.
  constexpr int kMostNightSteps = 200;
  ephemeris::TrackingStep step;
  for (int k = 0; k < kMostNightSteps; ++k) {
    step = ephemeris::takeTrackingStep(ephemeris::WalkRules{}, frame,
                                       static_cast<std::int16_t>(date.month), tracking);
    if (step.kind != ephemeris::StepKind::kBelowHorizon) {
      break;
    }
  }

  DayEvents events;
  events.sunrise.emplace();
  events.sunset.emplace();
  if (step.horizon.noCrossing) {
    const char* why = step.horizon.cosHorizonHourAngle < 0 ? "polar day" : "polar night";
    events.sunrise->absence = why;
    events.sunset->absence = why;
    return events;
  }
  const std::int64_t midnight = std::int64_t{local.days} * kSecondsPerDay - zoneEastSeconds;
  events.sunrise->moments.push_back(
      UtcMoment{std::chrono::seconds{midnight + secondsOfClockValue(step.horizon.sunriseLst)}});
  events.sunset->moments.push_back(
      UtcMoment{std::chrono::seconds{midnight + secondsOfClockValue(step.horizon.sunsetLst)}});
  return events;
}

class Model1987 final : public SunModel {
 public:
  SunSight sightAt(UtcMoment moment, const Place& place) const override {
    return sight1987(moment, place);
  }
  DayEvents eventsOf(const DaySpan& day, const Place& place) const override {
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
                  .lastYear = 2099};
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
