// One computation step after another.
#include "ephemeris/tracking_step.hpp"

#include "arithmetic/day_wrap.hpp"
#include "arithmetic/notation.hpp"
#include "ephemeris/solar_coordinates.hpp"

namespace heliotab::ephemeris {
namespace {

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
  if (tracking.gmtHour > 24) {
    tracking.gmtHour = tracking.gmtHour - 24;
    tracking.day = nextDay(tracking.day, 1);
  }
  row.gmtHour = tracking.gmtHour;
  row.rowGmt = arithmetic::decimalToDdmmss(tracking.gmtHour);
  row.rowElevation = sun.rowElevation;
  row.rowAzimuth = sun.rowAzimuth;
  step.screenRow = tracking.screenRow;

  tracking.screenRow = static_cast<std::int16_t>(tracking.screenRow + 1);
  tracking.gmtHour = tracking.gmtHour + rules.rowStepHours;
  if (rules.pageRows > 0 && tracking.screenRow >= kFirstTableRow + rules.pageRows) {
    step.pageFull = true;
    tracking.screenRow = 0;
    tracking.pageOpen = 0;
  }
  return step;
}

}  // namespace heliotab::ephemeris
