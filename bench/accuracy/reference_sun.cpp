// The low-precision solar position, formula by formula.
#include "reference_sun.hpp"

#include <cmath>

namespace accuracy {

namespace {

constexpr double kPi = 3.14159265358979323846;

double rad(double degrees) {
  return degrees * kPi / 180.0;
}

double deg(double radians) {
  return radians * 180.0 / kPi;
}

double wrap360(double degrees) {
  const double w = std::fmod(degrees, 360.0);
  return w < 0 ? w + 360.0 : w;
}

}  // namespace

double julianDay(int year, int month, int day, double hourUt) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100;
  const int b = 2 - a + a / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 +
         hourUt / 24.0;
}

ReferenceSun referenceSun(double jd) {
  const double t = (jd - 2451545.0) / 36525.0;
  const double l0 = wrap360(280.46646 + t * (36000.76983 + t * 0.0003032));
  const double m = 357.52911 + t * (35999.05029 - t * 0.0001537);
  const double e = 0.016708634 - t * (0.000042037 + t * 0.0000001267);
  const double c = std::sin(rad(m)) * (1.914602 - t * (0.004817 + t * 0.000014)) +
                   std::sin(rad(2 * m)) * (0.019993 - t * 0.000101) +
                   std::sin(rad(3 * m)) * 0.000289;
  const double omega = 125.04 - 1934.136 * t;
  const double lambda = l0 + c - 0.00569 - 0.00478 * std::sin(rad(omega));
  const double eps0 =
      23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0;
  const double eps = eps0 + 0.00256 * std::cos(rad(omega));

  ReferenceSun sun;
  sun.declination = deg(std::asin(std::sin(rad(eps)) * std::sin(rad(lambda))));
  const double y = std::pow(std::tan(rad(eps / 2)), 2);
  const double eot = y * std::sin(2 * rad(l0)) - 2 * e * std::sin(rad(m)) +
                     4 * e * y * std::sin(rad(m)) * std::cos(2 * rad(l0)) -
                     0.5 * y * y * std::sin(4 * rad(l0)) - 1.25 * e * e * std::sin(2 * rad(m));
  sun.equationOfTime = 4 * deg(eot);
  return sun;
}

ReferencePosition referencePosition(const ReferenceSun& sun, double hourUt, double latitude,
                                    double longitudeWest) {
  // Hour angle: true solar time at the longitude, less noon, in degrees (positive after noon).
  const double solarMinutes = hourUt * 60 + sun.equationOfTime - 4 * longitudeWest;
  const double h = rad(solarMinutes / 4 - 180);
  const double phi = rad(latitude);
  const double delta = rad(sun.declination);
  const double sinElevation =
      std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(h);
  ReferencePosition position;
  position.elevation = deg(std::asin(std::fmax(-1.0, std::fmin(1.0, sinElevation))));
  position.azimuth = wrap360(
      deg(std::atan2(std::sin(h), std::cos(h) * std::sin(phi) - std::tan(delta) * std::cos(phi))) +
      180);
  return position;
}

double referenceCrossing(int year, int month, int day, double latitude, double longitudeWest,
                         double zenith, bool rising) {
  double hour = 12 + longitudeWest / 15;
  for (int pass = 0; pass < 4; ++pass) {
    const ReferenceSun sun = referenceSun(julianDay(year, month, day, hour));
    const double phi = rad(latitude);
    const double delta = rad(sun.declination);
    const double cosH =
        std::cos(rad(zenith)) / (std::cos(phi) * std::cos(delta)) - std::tan(phi) * std::tan(delta);
    if (cosH > 1 || cosH < -1) {
      return -1;
    }
    const double h = deg(std::acos(cosH)) * (rising ? -1 : 1);
    hour = (720 + 4 * (longitudeWest + h) - sun.equationOfTime) / 60;
  }
  return hour;
}

}  // namespace accuracy
