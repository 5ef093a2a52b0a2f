// One computation step after another.
#include "ephemeris/tracking_table.hpp"

#include "ephemeris/horizon_times.hpp"
#include "ephemeris/solar_coordinates.hpp"
#include "ephemeris/sun_position.hpp"
#include "input/notation.hpp"
#include "present/report_page.hpp"

namespace heliotab::ephemeris {
namespace {

constexpr std::int16_t kFirstTableRow = 5;
constexpr std::int16_t kLastTableRow = 19;

std::int16_t nextDay(std::int16_t day, int change) {
  return static_cast<std::int16_t>(day + change);
}

// The solar time of a row: local time plus the equation of time, brought once into 0..24.
double solarTimeOf(double rowLocal, double eotMinutes) {
  double s = input::ddmmssToDecimal(rowLocal) + input::ddmmssToDecimal(eotMinutes / 100);
  if (s > 24) {
    s = s - 24;
  }
  if (s < 0) {
    s = s + 24;
  }
  return input::decimalToDdmmss(s);
}

}  // namespace

void runTrackingTable(console::Console& console, input::ObserverInput& observer,
                      const input::HemisphereLetters& letters, const ObserverFrame& frame,
                      TrackingState& tracking, const std::function<ContinueAnswer()>& askContinue) {
  for (;;) {
    const SolarState state = computeSolarCoordinates(console, observer.day, observer.month,
                                                     frame.monthOffset, tracking.gmtHour);
    const SunPosition sun =
        computeSunPosition(console, state, tracking.gmtHour, frame.latitudeDeg, frame.longitudeDeg);
    const HorizonTimes horizon =
        computeHorizonTimes(console, state, frame.latitudeDeg, frame.longitudeDeg, frame.zoneHours);
    if (horizon.noCrossing) {
      return;
    }

    if (sun.rowElevation < 0) {
      tracking.gmtHour = tracking.gmtHour + 0.5;
      present::writeBelowHorizon(console, input::decimalToDdmmss(sun.rowElevation));
      tracking.pageOpen = 0;
      tracking.screenRow = 0;
      continue;
    }

    if (tracking.pageOpen == 0) {
      // Repeated until the hour lies in 0..24: a long polar night can carry it past 48.
      while (tracking.gmtHour > 24) {
        tracking.gmtHour = tracking.gmtHour - 24;
        observer.day = nextDay(observer.day, 1);
      }
      while (tracking.gmtHour < 0) {
        tracking.gmtHour = tracking.gmtHour + 24;
        observer.day = nextDay(observer.day, -1);
      }
      present::openPage(
          console,
          present::PageHeader{horizon.sunriseLst, horizon.sunsetLst, observer.month, observer.day,
                              observer.year, observer.latitude, observer.longitude,
                              letters.latitudeLetter, letters.longitudeLetter});
      tracking.pageOpen = 1;
      tracking.screenRow = kFirstTableRow;
    }

    present::TableRow row;
    row.rowLocal = toZoneTime(tracking.gmtHour, frame.zoneHours);
    row.rowSolar = solarTimeOf(row.rowLocal, state.eotMinutes);
    if (tracking.gmtHour > 24) {
      tracking.gmtHour = tracking.gmtHour - 24;
      observer.day = nextDay(observer.day, 1);
    }
    row.gmtHour = tracking.gmtHour;
    row.rowGmt = input::decimalToDdmmss(tracking.gmtHour);
    row.rowElevation = sun.rowElevation;
    row.rowAzimuth = sun.rowAzimuth;
    present::writeTableRow(console, tracking.screenRow, row);

    tracking.screenRow = static_cast<std::int16_t>(tracking.screenRow + 1);
    tracking.gmtHour = tracking.gmtHour + 0.25;
    if (tracking.screenRow <= kLastTableRow) {
      continue;
    }
    if (askContinue() == ContinueAnswer::kEnd) {
      return;
    }
    tracking.screenRow = 0;
    tracking.pageOpen = 0;
  }
}

}  // namespace heliotab::ephemeris
