// How far the program's sun is from the reference low-precision solar position: the
// declination, the equation of time, the elevation and azimuth of the table's rows, and the
// sunrise and sunset, over every year the program takes (1981 to 1999), three days a month,
// several latitudes and every hour of the day. Prints Markdown tables on standard output.
//
//   sun_accuracy
//
// Before measuring, the reference is checked against the worked example of its source (the
// sun on 1992 October 13 at 0h: declination -7.78507 degrees, equation of time 13.71 minutes);
// status 1 if it misses.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ephemeris/horizon_times.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/observer_input.hpp"
#include "ephemeris/solar_coordinates.hpp"
#include "ephemeris/sun_position.hpp"
#include "reference_sun.hpp"

namespace {

using namespace heliotab;

constexpr double kLongitudeWest = 75.0;
constexpr int kDays[] = {1, 11, 21};
constexpr double kLatitudes[] = {60, 40, 20, 0, -20, -34, -60};
// The almanac's sunrise: the sun's centre 50 minutes of arc below the horizon.
constexpr double kAlmanacZenith = 90.833;
constexpr double kCentreZenith = 90.0;

struct Spread {
  double sum = 0;
  double sumOfSquares = 0;
  double largest = 0;  // of the magnitude
  int count = 0;
  void add(double d) {
    sum += d;
    sumOfSquares += d * d;
    largest = std::max(largest, std::fabs(d));
    ++count;
  }
  double mean() const { return count ? sum / count : 0; }
  double rms() const { return count ? std::sqrt(sumOfSquares / count) : 0; }
};

// a - b, brought into (-period/2, period/2].
double wrappedDifference(double a, double b, double period) {
  double d = std::fmod(a - b, period);
  if (d > period / 2)
    d -= period;
  if (d <= -period / 2)
    d += period;
  return d;
}

double hoursApart(double a, double b) {
  return wrappedDifference(a, b, 24.0);
}

double degreesApart(double a, double b) {
  return wrappedDifference(a, b, 360.0);
}

// The angle on the sky between two directions given by elevation and azimuth.
double separation(double e1, double a1, double e2, double a2) {
  const double r = M_PI / 180;
  const double c = std::sin(e1 * r) * std::sin(e2 * r) +
                   std::cos(e1 * r) * std::cos(e2 * r) * std::cos((a1 - a2) * r);
  return std::acos(std::clamp(c, -1.0, 1.0)) / r;
}

struct Day {
  ephemeris::ObserverInput observer;
  ephemeris::ObserverFrame frame;
};

Day programDay(int year, int month, int day, double latitude) {
  Day d;
  d.observer.year = static_cast<std::int16_t>(year - 1900);
  d.observer.month = static_cast<std::int16_t>(month);
  d.observer.day = static_cast<std::int16_t>(day);
  // Whole degrees read the same in DD.MMSS.
  d.observer.latitude = static_cast<float>(latitude);
  d.observer.longitude = static_cast<float>(kLongitudeWest);
  d.frame = ephemeris::prepareObserverFrame(d.observer, 0.0);
  return d;
}

bool referenceIsSound() {
  const accuracy::ReferenceSun sun = accuracy::referenceSun(accuracy::julianDay(1992, 10, 13, 0));
  return std::fabs(sun.declination - -7.78507) < 0.0005 &&
         std::fabs(sun.equationOfTime - 13.71) < 0.01;
}

}  // namespace

int main() {
  if (!referenceIsSound()) {
    std::fprintf(stderr, "sun_accuracy: the reference misses its worked example\n");
    return 1;
  }

  Spread declination, equationOfTime;
  // By year: the day count knows the year only through its leap factor, so the error follows
  // the four-year cycle.
  std::vector<Spread> declinationByYear(19), equationOfTimeByYear(19);
  std::printf(
      "Positions: the program minus the reference, %d to %d, days 1, 11 and 21 of every\n"
      "month, every hour of Universal Time with the sun above the horizon, %g W.\n\n",
      1981, 1999, kLongitudeWest);
  std::printf(
      "| Latitude | Hours | Elevation: RMS, largest (deg) | Azimuth: RMS, largest (deg) |"
      " On the sky: RMS, largest (deg) |\n|---|---|---|---|---|\n");
  struct Crossings {
    Spread riseAlmanac, setAlmanac, riseCentre, setCentre;
  };
  std::vector<Crossings> crossings;
  for (const double latitude : kLatitudes) {
    Spread elevation, azimuth, sky;
    Crossings c;
    for (int year = 1981; year <= 1999; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (const int day : kDays) {
          const Day d = programDay(year, month, day, latitude);
          for (int hour = 0; hour < 24; ++hour) {
            const auto state = ephemeris::computeSolarCoordinates(d.observer.day, d.observer.month,
                                                                  d.frame.monthOffset, hour);
            const auto sun = accuracy::referenceSun(accuracy::julianDay(year, month, day, hour));
            if (latitude == kLatitudes[0]) {
              declination.add(state.declination - sun.declination);
              equationOfTime.add(state.equationOfTime * 60 - sun.equationOfTime);
              declinationByYear[year - 1981].add(state.declination - sun.declination);
              equationOfTimeByYear[year - 1981].add(state.equationOfTime * 60 - sun.equationOfTime);
            }
            const auto ours = ephemeris::computeSunPosition(state, hour, d.frame.latitudeDeg,
                                                            d.frame.longitudeDeg);
            const auto theirs = accuracy::referencePosition(sun, hour, latitude, kLongitudeWest);
            if (theirs.elevation <= 0 || ours.rowElevation <= 0) {
              continue;
            }
            elevation.add(ours.rowElevation - theirs.elevation);
            // The azimuth turns fast near the zenith, where a small offset on the sky is a
            // large one in azimuth.
            if (theirs.elevation < 85) {
              azimuth.add(degreesApart(ours.rowAzimuth, theirs.azimuth));
            }
            sky.add(
                separation(ours.rowElevation, ours.rowAzimuth, theirs.elevation, theirs.azimuth));
          }
          // Sunrise and sunset as a page shows them, from the sun at local noon.
          const double noonGmt = 12 + d.frame.zoneHours;
          const auto state = ephemeris::computeSolarCoordinates(d.observer.day, d.observer.month,
                                                                d.frame.monthOffset, noonGmt);
          const auto times = ephemeris::computeHorizonTimes(
              state, d.frame.latitudeDeg, d.frame.longitudeDeg, d.frame.zoneHours);
          const double riseAlmanac = accuracy::referenceCrossing(
              year, month, day, latitude, kLongitudeWest, kAlmanacZenith, true);
          const double setAlmanac = accuracy::referenceCrossing(
              year, month, day, latitude, kLongitudeWest, kAlmanacZenith, false);
          const double riseCentre = accuracy::referenceCrossing(
              year, month, day, latitude, kLongitudeWest, kCentreZenith, true);
          const double setCentre = accuracy::referenceCrossing(
              year, month, day, latitude, kLongitudeWest, kCentreZenith, false);
          if (times.noCrossing || riseAlmanac < 0 || setAlmanac < 0 || riseCentre < 0 ||
              setCentre < 0) {
            continue;
          }
          c.riseAlmanac.add(hoursApart(times.sunriseGmt, riseAlmanac) * 60);
          c.setAlmanac.add(hoursApart(times.sunsetGmt, setAlmanac) * 60);
          c.riseCentre.add(hoursApart(times.sunriseGmt, riseCentre) * 60);
          c.setCentre.add(hoursApart(times.sunsetGmt, setCentre) * 60);
        }
      }
    }
    crossings.push_back(c);
    std::printf("| %g%s | %d | %.3f, %.3f | %.3f, %.3f | %.3f, %.3f |\n", std::fabs(latitude),
                latitude > 0   ? " N"
                : latitude < 0 ? " S"
                               : "",
                elevation.count, elevation.rms(), elevation.largest, azimuth.rms(), azimuth.largest,
                sky.rms(), sky.largest);
  }
  std::printf(
      "\nThe sun itself, every hour of the same days: declination %.3f deg RMS, %.3f at most;\n"
      "equation of time %.2f min RMS, %.2f at most.\n",
      declination.rms(), declination.largest, equationOfTime.rms(), equationOfTime.largest);
  std::printf(
      "\n| Year | Declination: RMS, largest (deg) | Equation of time: RMS, largest (min) |"
      "\n|---|---|---|\n");
  for (int year = 1981; year <= 1999; ++year) {
    const Spread& d = declinationByYear[year - 1981];
    const Spread& e = equationOfTimeByYear[year - 1981];
    std::printf("| %d | %.3f, %.3f | %.2f, %.2f |\n", year, d.rms(), d.largest, e.rms(), e.largest);
  }

  std::printf(
      "\nSunrise and sunset: the program minus the reference, in minutes, on the days "
      "the sun\nrises and sets; the almanac's times put the sun's centre 50' below the "
      "horizon.\n\n");
  std::printf(
      "| Latitude | Days | Sunrise vs almanac: mean, largest | Sunset vs almanac: mean,"
      " largest | Vs the centre on the horizon: mean rise, mean set |\n"
      "|---|---|---|---|---|\n");
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    const double latitude = kLatitudes[i];
    const Crossings& c = crossings[i];
    std::printf("| %g%s | %d | %+.1f, %.1f | %+.1f, %.1f | %+.1f, %+.1f |\n", std::fabs(latitude),
                latitude > 0   ? " N"
                : latitude < 0 ? " S"
                               : "",
                c.riseAlmanac.count, c.riseAlmanac.mean(), c.riseAlmanac.largest,
                c.setAlmanac.mean(), c.setAlmanac.largest, c.riseCentre.mean(), c.setCentre.mean());
  }
  return 0;
}
