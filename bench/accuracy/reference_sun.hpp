// The reference the program's sun is measured against: the low-precision solar position of
// the published modern algorithms (Meeus, "Astronomical Algorithms", chapters 25 and 28, as the
// NOAA solar calculator uses it), good to about 0.01 degree for years near 2000.
#pragma once

namespace accuracy {

struct ReferenceSun {
  double declination = 0.0;     // degrees, apparent
  double equationOfTime = 0.0;  // minutes, apparent minus mean solar time
};

struct ReferencePosition {
  double elevation = 0.0;  // degrees above the geometric horizon, no refraction
  double azimuth = 0.0;    // degrees from north through east
};

// The Julian Day of a Gregorian calendar date at `hourUt` hours of Universal Time.
double julianDay(int year, int month, int day, double hourUt);

ReferenceSun referenceSun(double julianDay);

// `longitudeWest` is positive west, as the program takes it.
ReferencePosition referencePosition(const ReferenceSun& sun, double hourUt, double latitude,
                                    double longitudeWest);

// Sunrise or sunset in decimal hours of Universal Time, for the sun's centre at `zenith`
// degrees (90.833 for the almanac's sunrise: refraction and the sun's semi-diameter), with the
// sun taken at the moment itself (three refinements from local noon). Returns a negative
// number when the sun does not reach that zenith that day.
double referenceCrossing(int year, int month, int day, double latitude, double longitudeWest,
                         double zenith, bool rising);

}  // namespace accuracy
