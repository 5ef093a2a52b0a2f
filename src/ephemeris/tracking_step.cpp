// One computation step after another.
#include "ephemeris/tracking_step.hpp"

#include <cassert>
#include <cmath>

#include "arithmetic/day_wrap.hpp"
#include "arithmetic/notation.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/solar_coordinates.hpp"

namespace heliotab::ephemeris {
namespace {

// The most the sun's elevation moves in an hour is the hour angle's rate times the cosine of
// the latitude (the elevation moves with the hour angle by the cosine of the latitude times the
// sine of the azimuth), plus the declination's rate. The hour angle moves by 15 degrees an hour
// with the equation of time's drift (under 0.0004 of it), the declination by under 0.017
// degrees; both are taken with room.
constexpr double kMostHourAnglePerHour = 15.1;
constexpr double kMostDeclinationPerHour = 0.1;
// The most the cosine of the horizon hour angle moves in an hour, for a latitude whose tangent
// is 1: the declination's under 0.017 degrees (0.0003 radians) times its secant squared (under
// 1.19), with room.
constexpr double kMostHorizonCosinePerHour = 5e-4;
// Room for the rounding of the elevation and of the cosine, far above either.
constexpr double kElevationRoom = 0.01;
constexpr double kCosineRoom = 1e-6;
// A row passed over has the sun below this, so that its azimuth's divisions stay far from zero.
constexpr double kHighestPassedElevation = 89;
// A night is shorter than a day: the count stops well past one.
constexpr long kMostNightSteps = 1000;

std::int16_t nextDay(std::int16_t day, int change) {
  return static_cast<std::int16_t>(day + change);
}

// The solar time of a row: local time plus the equation of time, brought once into 0..24.
double solarTimeOf(double rowLocal, double eotMinutes) {
  double s = arithmetic::ddmmssToDecimal(rowLocal) + arithmetic::ddmmssToDecimal(eotMinutes / 100);
  if (s > 24) {
    s = s - 24;
  }
  if (s < 0) {
    s = s + 24;
  }
  return arithmetic::decimalToDdmmss(s);
}

// A row's hour past 24 is brought back into the next day, before the row is written.
void carryIntoNextDay(TrackingState& tracking) {
  if (tracking.gmtHour > 24) {
    tracking.gmtHour = tracking.gmtHour - 24;
    tracking.day = nextDay(tracking.day, 1);
  }
}

// After a row on a page: the next row's place and hour.
void moveToNextRow(const WalkRules& rules, TrackingState& tracking) {
  tracking.screenRow = static_cast<std::int16_t>(tracking.screenRow + 1);
  tracking.gmtHour = tracking.gmtHour + rules.rowStepHours;
}

// What the most the sun can move vouches for, from a step whose sun is known, for a step `hours`
// later.
struct SunBounds {
  double elevation = 0.0;  // degrees, at the known step
  double cosine = 0.0;     // the known step's cosine of the horizon hour angle, as a size
  double elevationPerHour = 0.0;
  double cosinePerHour = 0.0;

  SunBounds(const ObserverFrame& frame, double knownElevation, double knownCosine)
      : elevation(knownElevation), cosine(std::fabs(knownCosine)) {
    const double latitude = frame.latitudeDeg / degPerRad;
    elevationPerHour =
        kMostHourAnglePerHour * std::fabs(std::cos(latitude)) + kMostDeclinationPerHour;
    cosinePerHour = std::fabs(std::tan(latitude)) * kMostHorizonCosinePerHour;
  }
  bool surelyCrossing(double hours) const {
    return cosine + cosinePerHour * hours < 1 - kCosineRoom;
  }
  bool surelyBelow(double hours) const {
    return elevation + elevationPerHour * hours < -kElevationRoom;
  }
  // Up, and below the height where the azimuth's divisions come near zero.
  bool surelyUp(double hours) const {
    return elevation - elevationPerHour * hours > kElevationRoom &&
           elevation + elevationPerHour * hours < kHighestPassedElevation;
  }
};

// A page opens: the hour is brought into 0..24, repeatedly, since a long polar night can carry
// it past 48.
void openPage(TrackingState& tracking) {
  tracking.day = nextDay(tracking.day, arithmetic::wrapIntoDay(tracking.gmtHour));
  tracking.pageOpen = 1;
  tracking.screenRow = kFirstTableRow;
}

}  // namespace

TrackingStep takeTrackingStep(const WalkRules& rules, const ObserverFrame& frame,
                              std::int16_t month, TrackingState& tracking) {
  TrackingStep step;
  const SolarState state =
      computeSolarCoordinates(tracking.day, month, frame.monthOffset, tracking.gmtHour);
  // A step below the horizon needs only the elevation and whether the sun crosses the horizon
  // at all; the azimuth and the day's sunrise and sunset are worked out for a row alone.
  SunPosition sun =
      computeSunElevation(state, tracking.gmtHour, frame.latitudeDeg, frame.longitudeDeg);
  step.horizon = computeHorizonCrossing(state, frame.latitudeDeg);
  if (!rules.rowsBelowHorizon) {
    if (step.horizon.noCrossing) {
      step.kind = StepKind::kNoCrossing;
      return step;
    }
    if (sun.rowElevation < 0) {
      step.kind = StepKind::kBelowHorizon;
      step.belowHorizonAngle = arithmetic::decimalToDdmmss(sun.rowElevation);
      step.elevation = sun.rowElevation;
      tracking.gmtHour = tracking.gmtHour + rules.nightStepHours;
      tracking.pageOpen = 0;
      tracking.screenRow = 0;
      return step;
    }
  }

  sun = completeSunPosition(sun, state, frame.latitudeDeg);
  const auto completeHorizon = [&] {
    if (rules.horizonTimes) {
      step.horizon = completeHorizonTimes(step.horizon, state, frame.latitudeDeg,
                                          frame.longitudeDeg, frame.zoneHours);
    }
  };
  if (rules.rowsBelowHorizon) {
    completeHorizon();
  }
  step.kind = StepKind::kRow;
  const bool sunUp = !step.horizon.noCrossing && sun.rowElevation >= 0;
  const bool onNightStep = tracking.rowsBeforePage % rules.rowsPerNightStep == 0;
  if (tracking.pageOpen == 0 && !(sunUp && onNightStep)) {
    // A row before the first page opens: the walk goes on as through the paged walk's night,
    // its hour left as it is, and the page opens at the first moment that walk would open it
    // at. Only the row's GMT is brought into the day.
    RowValues& row = step.row;
    row.stepGmtHour = tracking.gmtHour;
    row.stepDay = tracking.day;
    row.rowLocal = toZoneTime(tracking.gmtHour, frame.zoneHours);
    row.rowSolar = solarTimeOf(row.rowLocal, state.eotMinutes);
    row.gmtHour = tracking.gmtHour;
    arithmetic::wrapIntoDay(row.gmtHour);
    row.rowGmt = arithmetic::decimalToDdmmss(row.gmtHour);
    row.rowElevation = sun.rowElevation;
    row.rowAzimuth = sun.rowAzimuth;
    tracking.gmtHour = tracking.gmtHour + rules.rowStepHours;
    tracking.rowsBeforePage = tracking.rowsBeforePage + 1;
    return step;
  }
  if (tracking.pageOpen == 0) {
    openPage(tracking);
    step.pageStarts = true;
    step.pageDay = tracking.day;
    if (!rules.rowsBelowHorizon) {
      completeHorizon();
    }
  }
  RowValues& row = step.row;
  row.stepGmtHour = tracking.gmtHour;
  row.stepDay = tracking.day;
  row.rowLocal = toZoneTime(tracking.gmtHour, frame.zoneHours);
  row.rowSolar = solarTimeOf(row.rowLocal, state.eotMinutes);
  carryIntoNextDay(tracking);
  row.gmtHour = tracking.gmtHour;
  row.rowGmt = arithmetic::decimalToDdmmss(tracking.gmtHour);
  row.rowElevation = sun.rowElevation;
  row.rowAzimuth = sun.rowAzimuth;
  step.screenRow = tracking.screenRow;

  moveToNextRow(rules, tracking);
  if (rules.pageRows > 0 && tracking.screenRow >= kFirstTableRow + rules.pageRows) {
    step.pageFull = true;
    tracking.screenRow = 0;
    tracking.pageOpen = 0;
  }
  return step;
}

long passNightSteps(const WalkRules& rules, const ObserverFrame& frame, const TrackingStep& below,
                    TrackingState& tracking) {
  assert(!rules.rowsBelowHorizon && below.kind == StepKind::kBelowHorizon);
  const SunBounds bounds(frame, below.elevation, below.horizon.cosHorizonHourAngle);
  long passed = 0;
  for (long k = 1; k < kMostNightSteps; ++k) {
    const double later = rules.nightStepHours * static_cast<double>(k);
    if (!bounds.surelyBelow(later) || !bounds.surelyCrossing(later)) {
      break;
    }
    // The hour moves on as takeTrackingStep moves it, one addition a step.
    tracking.gmtHour = tracking.gmtHour + rules.nightStepHours;
    passed = k;
  }
  return passed;
}

int passRows(const WalkRules& rules, const ObserverFrame& frame, const TrackingStep& row,
             TrackingState& tracking, std::span<TrackingState> before) {
  assert(!rules.rowsBelowHorizon && row.kind == StepKind::kRow);
  if (tracking.pageOpen == 0) {
    return 0;
  }
  const SunBounds bounds(frame, row.row.rowElevation, row.horizon.cosHorizonHourAngle);
  // The page's last row is left to takeTrackingStep, which fills the page.
  const int lastRow = rules.pageRows > 0 ? kFirstTableRow + rules.pageRows - 1 : kLastTableRow;
  int passed = 0;
  while (passed < static_cast<int>(before.size()) && tracking.screenRow < lastRow) {
    const double later = rules.rowStepHours * (passed + 1);
    if (!bounds.surelyUp(later) || !bounds.surelyCrossing(later)) {
      break;
    }
    before[passed] = tracking;
    // The hour, the day and the row move on as takeTrackingStep moves them for a row.
    carryIntoNextDay(tracking);
    moveToNextRow(rules, tracking);
    ++passed;
  }
  return passed;
}

}  // namespace heliotab::ephemeris
