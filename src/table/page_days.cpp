// From the place and a date to the day's records, through the same tracking step and the same
// row texts as the interactive table.
#include "table/page_days.hpp"

#include <cmath>
#include <numeric>

#include "arithmetic/day_wrap.hpp"
#include "arithmetic/notation.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/tracking_step.hpp"
#include "present/row_texts.hpp"
#include "text/format.hpp"

namespace heliotab::table {
namespace {

constexpr int kNightStepMinutes = 30;

ephemeris::ObserverFrame frameOf(const input::TablePlace& place, const calendar::CivilDate& date) {
  ephemeris::ObserverInput observer;
  observer.day = static_cast<std::int16_t>(date.day);
  observer.month = static_cast<std::int16_t>(date.month);
  // Only the year modulo 4 counts, which is the Gregorian rule from 1901 to 2099.
  observer.year = static_cast<std::int16_t>(date.year);
  observer.latitude = place.latitudeDms;
  observer.longitude = -place.longitudeDms;  // west positive, as the questions take it
  ephemeris::ObserverFrame frame = ephemeris::prepareObserverFrame(observer, 0.0);
  if (!place.dms) {
    frame.latitudeDeg = place.latitude;
    frame.longitudeDeg = -place.longitude;
    frame.zoneHours = arithmetic::truncateToInt16(frame.longitudeDeg / 15);
  }
  return frame;
}

// "40.0000N" or "75.0000W": the magnitude with its hemisphere's letter.
std::string angleText(double angle, char positive, char negative) {
  return text::formatText("%-2.4f%c", {std::fabs(angle), angle < 0 ? negative : positive});
}

// The days the zone time of a moment lies after its GMT day, as the zone time's wraps count
// them.
int zoneDayShift(double gmtHour, std::int16_t zoneHours) {
  double w = gmtHour - zoneHours;
  return arithmetic::wrapIntoDay(w);
}

// Sunrise and sunset as the header of the page that the interactive table, started at the
// same moment, opens first: through its half-hour night steps to the first row, or to where it
// finds no crossing.
ephemeris::HorizonTimes pageHorizon(const ephemeris::ObserverFrame& frame, std::int16_t month,
                                    ephemeris::TrackingState tracking) {
  // No night lasts this long where the sun crosses the horizon at all.
  constexpr int kMostNightSteps = 200;
  ephemeris::TrackingStep step;
  for (int k = 0; k < kMostNightSteps; ++k) {
    step = ephemeris::takeTrackingStep(ephemeris::WalkRules{}, frame, month, tracking);
    if (step.kind != ephemeris::StepKind::kBelowHorizon) {
      break;
    }
  }
  return step.horizon;
}

}  // namespace

RowRange rowRangeOf(const input::TableOptions& options) {
  const int fromMinutes = options.fromSeconds / 60;
  const int toMinutes = options.toSeconds.value_or(input::kSecondsPerDay) / 60;
  return RowRange{fromMinutes, (toMinutes - fromMinutes) / options.stepMinutes + 1,
                  options.stepMinutes};
}

present::PageDay buildPageDay(const input::TablePlace& place, const calendar::CivilDate& date,
                              const RowRange& range) {
  const ephemeris::ObserverFrame frame = frameOf(place, date);
  present::PageDay table;
  table.date = date;
  table.latitudeDeg = frame.latitudeDeg;
  table.longitudeDeg = -frame.longitudeDeg;
  table.latitudeText = angleText(place.dms ? place.latitudeDms : place.latitude, 'N', 'S');
  table.longitudeText = angleText(place.dms ? place.longitudeDms : place.longitude, 'E', 'W');
  table.dms = place.dms;
  table.zoneHours = -frame.zoneHours;

  // Every moment is a row, and the rows never fill a page: one continuous walk, started as the
  // interactive table starts from the clock hour.
  const double stepHours = range.stepMinutes / 60.0;
  const ephemeris::WalkRules rules{
      .rowStepHours = stepHours,
      .nightStepHours = stepHours,
      .rowsBelowHorizon = true,
      .rowsPerNightStep = kNightStepMinutes / std::gcd(range.stepMinutes, kNightStepMinutes),
      .pageRows = 0,
      .horizonTimes = false};
  ephemeris::TrackingState tracking;
  const long startMinutes = range.fromMinutes + 60L * frame.zoneHours;
  tracking.gmtHour = startMinutes / 60.0;
  tracking.day = static_cast<std::int16_t>(date.day);
  const auto month = static_cast<std::int16_t>(date.month);

  const ephemeris::HorizonTimes horizon = pageHorizon(frame, month, tracking);
  if (horizon.noCrossing) {
    table.polar =
        horizon.cosHorizonHourAngle < 0 ? present::PolarState::kDay : present::PolarState::kNight;
  } else {
    table.sunrise = present::clockTimeText(horizon.sunriseLst);
    table.sunset = present::clockTimeText(horizon.sunsetLst);
  }

  table.rows.reserve(static_cast<std::size_t>(range.rowCount));
  for (long k = 0; k < range.rowCount; ++k) {
    // Each moment from whole minutes, so that steps that are no quarter hour (a third of an
    // hour is no binary fraction) never sum to a hair below the hour ("20:60"). For quarter
    // hours this is the step's own sum to the last bit.
    tracking.gmtHour =
        (startMinutes + k * range.stepMinutes - 1440L * (tracking.day - date.day)) / 60.0;
    const ephemeris::TrackingStep step = ephemeris::takeTrackingStep(rules, frame, month, tracking);
    const ephemeris::RowValues& values = step.row;
    present::PageRow row;
    row.date = calendar::addDays(
        date, values.stepDay - date.day + zoneDayShift(values.stepGmtHour, frame.zoneHours));
    row.gmt = present::hourMinuteText(values.rowGmt);
    row.zoneTime = present::hourMinuteText(values.rowLocal);
    row.solarTime = present::hourMinuteText(values.rowSolar);
    row.elevation = present::elevationText(values.rowElevation);
    row.azimuth = present::azimuthText(values.rowAzimuth);
    row.gmtHour = values.gmtHour;
    row.elevationDeg = values.rowElevation;
    row.azimuthDeg = values.rowAzimuth;
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace heliotab::table
