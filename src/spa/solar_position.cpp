// The equations follow Reda and Andreas's solar position algorithm, in its order and with its
// constants; angles are in degrees between the steps and in radians only inside them.
#include "spa/solar_position.hpp"

#include <cmath>

#include "spa/angles.hpp"

namespace heliotab::spa {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJulianDay = 2440587.5;

double cosDeg(double degrees) {
  return std::cos(radiansOf(degrees));
}

double tanDeg(double degrees) {
  return std::tan(radiansOf(degrees));
}

// ε0 in arc seconds, a polynomial in U = JME / 10.
double meanObliquityOf(double millennia) {
  constexpr double kCoefficients[] = {84381.448, -4680.93, -1.55, 1999.25, -51.38, -249.67,
                                      -39.05,    7.12,     27.87, 5.79,    2.45};
  const double u = millennia / 10.0;
  double sum = 0.0;
  for (int k = 10; k >= 0; --k) {
    sum = sum * u + kCoefficients[k];
  }
  return sum;
}

// The equation of time in minutes, wrapped to within twenty minutes of zero.
double equationOfTimeOf(double meanLongitude, double rightAscension, double nutationLongitude,
                        double obliquity) {
  double minutes =
      4.0 * (meanLongitude - 0.0057183 - rightAscension + nutationLongitude * cosDeg(obliquity));
  if (minutes > 20.0) {
    minutes -= 1440.0;
  } else if (minutes < -20.0) {
    minutes += 1440.0;
  }
  return minutes;
}

}  // namespace

double julianDayOf(int year, int month, double day) {
  if (month < 3) {
    year -= 1;
    month += 12;
  }
  const double a = std::floor(year / 100.0);
  const double b = 2.0 - a + std::floor(a / 4.0);
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double julianDayOf(std::chrono::sys_seconds moment) {
  return kUnixEpochJulianDay + static_cast<double>(moment.time_since_epoch().count()) / 86400.0;
}

GeocentricSun geocentricSun(double julianDay, double deltaTSeconds) {
  GeocentricSun sun;
  sun.julianDay = julianDay;
  sun.julianEphemerisDay = julianDay + deltaTSeconds / 86400.0;
  sun.julianCentury = (julianDay - kJ2000) / 36525.0;
  sun.julianEphemerisCentury = (sun.julianEphemerisDay - kJ2000) / 36525.0;
  sun.julianEphemerisMillennium = sun.julianEphemerisCentury / 10.0;

  sun.earth = heliocentricEarth(sun.julianEphemerisMillennium);
  sun.geocentricLongitude = wrapDegrees(sun.earth.longitude + 180.0);
  sun.geocentricLatitude = -sun.earth.latitude;

  sun.nutation = nutationAt(sun.julianEphemerisCentury);
  sun.meanObliquity = meanObliquityOf(sun.julianEphemerisMillennium);
  sun.obliquity = sun.meanObliquity / 3600.0 + sun.nutation.obliquity;

  sun.aberration = -20.4898 / (3600.0 * sun.earth.radius);
  sun.apparentLongitude = sun.geocentricLongitude + sun.nutation.longitude + sun.aberration;

  sun.meanSiderealTime = meanSiderealTimeOf(julianDay);
  sun.siderealTime = sun.meanSiderealTime + sun.nutation.longitude * cosDeg(sun.obliquity);

  const double lambda = radiansOf(sun.apparentLongitude);
  const double epsilon = radiansOf(sun.obliquity);
  const double beta = radiansOf(sun.geocentricLatitude);
  sun.rightAscension = wrapDegrees(degreesOf(
      std::atan2(std::sin(lambda) * std::cos(epsilon) - std::tan(beta) * std::sin(epsilon),
                 std::cos(lambda))));
  sun.declination = degreesOf(std::asin(std::sin(beta) * std::cos(epsilon) +
                                        std::cos(beta) * std::sin(epsilon) * std::sin(lambda)));

  const double jme = sun.julianEphemerisMillennium;
  sun.sunMeanLongitude = wrapDegrees(280.4664567 + 360007.6982779 * jme + 0.03032028 * jme * jme +
                                     jme * jme * jme / 49931.0 - jme * jme * jme * jme / 15300.0 -
                                     jme * jme * jme * jme * jme / 2000000.0);
  sun.equationOfTime = equationOfTimeOf(sun.sunMeanLongitude, sun.rightAscension,
                                        sun.nutation.longitude, sun.obliquity);
  return sun;
}

double meanSiderealTimeOf(double julianDay) {
  const double jc = (julianDay - kJ2000) / 36525.0;
  return wrapDegrees(280.46061837 + 360.98564736629 * (julianDay - kJ2000) + 0.000387933 * jc * jc -
                     jc * jc * jc / 38710000.0);
}

SkyPlace skyPlaceOf(const GeocentricSun& sun) {
  return SkyPlace{.siderealTime = sun.siderealTime,
                  .rightAscension = sun.rightAscension,
                  .declination = sun.declination,
                  .radius = sun.earth.radius};
}

TopocentricSun topocentricSun(const SkyPlace& sky, const Observer& observer) {
  TopocentricSun sun;
  sun.hourAngle = wrapDegrees(sky.siderealTime + observer.longitude - sky.rightAscension);
  sun.parallax = 8.794 / (3600.0 * sky.radius);

  // The observer's place on the Earth's ellipsoid (flattening 0.99664719, radius 6378140 m).
  const double phi = radiansOf(observer.latitude);
  const double u = std::atan(0.99664719 * std::tan(phi));
  const double x = std::cos(u) + observer.altitude / 6378140.0 * std::cos(phi);
  const double y = 0.99664719 * std::sin(u) + observer.altitude / 6378140.0 * std::sin(phi);

  const double xi = radiansOf(sun.parallax);
  const double h = radiansOf(sun.hourAngle);
  const double delta = radiansOf(sky.declination);
  const double denominator = std::cos(delta) - x * std::sin(xi) * std::cos(h);
  const double deltaAlpha = std::atan2(-x * std::sin(xi) * std::sin(h), denominator);
  sun.rightAscensionParallax = degreesOf(deltaAlpha);
  sun.rightAscension = sky.rightAscension + sun.rightAscensionParallax;
  sun.declination = degreesOf(
      std::atan2((std::sin(delta) - y * std::sin(xi)) * std::cos(deltaAlpha), denominator));
  sun.hourAngleTopocentric = sun.hourAngle - sun.rightAscensionParallax;

  const double deltaPrime = radiansOf(sun.declination);
  const double hPrime = radiansOf(sun.hourAngleTopocentric);
  sun.elevation = degreesOf(std::asin(std::sin(phi) * std::sin(deltaPrime) +
                                      std::cos(phi) * std::cos(deltaPrime) * std::cos(hPrime)));
  if (sun.elevation >= kRefractionHorizon) {
    sun.refraction = (observer.pressureHpa / 1010.0) * (283.0 / (273.0 + observer.temperatureC)) *
                     1.02 / (60.0 * tanDeg(sun.elevation + 10.3 / (sun.elevation + 5.11)));
  }
  sun.apparentElevation = sun.elevation + sun.refraction;
  sun.zenith = 90.0 - sun.apparentElevation;

  sun.astronomersAzimuth = wrapDegrees(degreesOf(std::atan2(
      std::sin(hPrime), std::cos(hPrime) * std::sin(phi) - std::tan(deltaPrime) * std::cos(phi))));
  sun.azimuth = wrapDegrees(sun.astronomersAzimuth + 180.0);
  return sun;
}

}  // namespace heliotab::spa
