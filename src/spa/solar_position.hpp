// The modern sun step by step: from a moment (a Julian day on the UT scale and ΔT) through the
// Earth's heliocentric place, nutation, aberration and sidereal time to the Sun's geocentric
// right ascension and declination; then, for an observer, the parallax, the topocentric
// elevation, the refraction and the azimuth. Every intermediate is kept, so that each can be
// checked against the published worked example.
#pragma once

#include <chrono>

#include "spa/earth_terms.hpp"
#include "spa/nutation.hpp"

namespace heliotab::spa {

// The Julian day (UT) of a calendar date in the Gregorian calendar; `day` carries the time of
// day as its fraction.
double julianDayOf(int year, int month, double day);

// The Julian day (UT) of a moment on the UTC scale, which the model takes as UT.
double julianDayOf(std::chrono::sys_seconds moment);

// What depends only on the moment, not on the observer.
struct GeocentricSun {
  double julianDay = 0.0;           // JD, UT
  double julianCentury = 0.0;       // JC
  double julianEphemerisDay = 0.0;  // JDE, TT
  double julianEphemerisCentury = 0.0;
  double julianEphemerisMillennium = 0.0;
  HeliocentricEarth earth;           // L, B, R
  double geocentricLongitude = 0.0;  // Θ, degrees
  double geocentricLatitude = 0.0;   // β, degrees
  Nutation nutation;                 // Δψ, Δε
  double meanObliquity = 0.0;        // ε0, arc seconds
  double obliquity = 0.0;            // ε, degrees
  double aberration = 0.0;           // Δτ, degrees
  double apparentLongitude = 0.0;    // λ, degrees
  double meanSiderealTime = 0.0;     // ν0, degrees at Greenwich
  double siderealTime = 0.0;         // ν, apparent, degrees at Greenwich
  double rightAscension = 0.0;       // α, degrees, 0..360
  double declination = 0.0;          // δ, degrees
  double sunMeanLongitude = 0.0;     // M of the equation of time, degrees
  double equationOfTime = 0.0;       // E, minutes, apparent minus mean solar time
};

GeocentricSun geocentricSun(double julianDay, double deltaTSeconds);

// ν0, the mean sidereal time at Greenwich in degrees (0..360), at a Julian day (UT).
double meanSiderealTimeOf(double julianDay);

// The four values of the geocentric sun that the observer's view needs; a caller may give them
// interpolated between full evaluations.
struct SkyPlace {
  double siderealTime = 0.0;    // ν, degrees
  double rightAscension = 0.0;  // α, degrees
  double declination = 0.0;     // δ, degrees
  double radius = 0.0;          // R, astronomical units
};

SkyPlace skyPlaceOf(const GeocentricSun& sun);

struct Observer {
  double latitude = 0.0;   // φ, degrees, north positive
  double longitude = 0.0;  // σ, degrees, east positive
  double altitude = 0.0;   // E, metres
  double pressureHpa = 1010.0;
  double temperatureC = 10.0;
};

struct TopocentricSun {
  double hourAngle = 0.0;               // H, degrees, 0..360, west of the meridian
  double parallax = 0.0;                // ξ, the equatorial horizontal parallax, degrees
  double rightAscensionParallax = 0.0;  // Δα, degrees
  double rightAscension = 0.0;          // α', degrees
  double declination = 0.0;             // δ', degrees
  double hourAngleTopocentric = 0.0;    // H', degrees
  double elevation = 0.0;               // e0, without refraction, degrees
  double refraction = 0.0;              // Δe, degrees; zero below the horizon limit
  double apparentElevation = 0.0;       // e, degrees
  double zenith = 0.0;                  // θ, degrees
  double astronomersAzimuth = 0.0;      // Γ, degrees, from south through west
  double azimuth = 0.0;                 // Φ, degrees, from north through east, 0..360
};

TopocentricSun topocentricSun(const SkyPlace& sky, const Observer& observer);

// Refraction is added only where the sun's upper limb is above the horizon with the standard
// refraction there: the sun's radius, 0.26667 degree, plus 0.5667 degree.
constexpr double kRefractionHorizon = -(0.26667 + 0.5667);

}  // namespace heliotab::spa
