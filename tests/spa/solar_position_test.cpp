// The published worked example of the solar position algorithm, step by step to the digits the
// paper prints: 17 October 2003, 12:30:30 at -7 h, at 39.742476 N, 105.1786 W, 1830.14 m, with
// 820 mbar, 11 °C and ΔT = 67 s.
#include "spa/solar_position.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iomanip>

#include "spa/delta_t.hpp"

namespace heliotab::spa {
namespace {

using namespace std::chrono;

// Within half a unit of the last printed digit.
void expectPrinted(double actual, double printed, int decimals, const char* name) {
  EXPECT_LE(std::abs(actual - printed), 0.5 * std::pow(10.0, -decimals))
      << name << ": computed " << std::setprecision(15) << actual << ", printed " << printed;
}

struct WorkedExample : testing::Test {
  // 12:30:30 at -7 h is 19:30:30 UTC.
  const sys_seconds moment = sys_days{2003y / October / 17} + 19h + 30min + 30s;
  const GeocentricSun sun = geocentricSun(julianDayOf(moment), 67.0);
  const Observer observer{.latitude = 39.742476,
                          .longitude = -105.1786,
                          .altitude = 1830.14,
                          .pressureHpa = 820.0,
                          .temperatureC = 11.0};
  const TopocentricSun view = topocentricSun(skyPlaceOf(sun), observer);
};

TEST_F(WorkedExample, TheGeocentricSunHasThePrintedValues) {
  expectPrinted(sun.julianDay, 2452930.312847, 6, "JD");
  expectPrinted(sun.earth.longitude, 24.0182616917, 10, "L");
  expectPrinted(sun.earth.latitude, -0.0001011219, 10, "B");
  expectPrinted(sun.earth.radius, 0.9965422974, 10, "R");
  expectPrinted(sun.geocentricLongitude, 204.0182616917, 10, "Theta");
  expectPrinted(sun.geocentricLatitude, 0.0001011219, 10, "beta");
  expectPrinted(sun.nutation.longitude, -0.00399840, 8, "delta psi");
  expectPrinted(sun.nutation.obliquity, 0.00166657, 8, "delta epsilon");
  expectPrinted(sun.obliquity, 23.440465, 6, "epsilon");
  expectPrinted(sun.apparentLongitude, 204.0085519281, 10, "lambda");
  expectPrinted(sun.rightAscension, 202.22741, 5, "alpha");
  expectPrinted(sun.declination, -9.31434, 5, "delta");
}

// The steps between, as the example is worked through. Those values were worked from JD
// rounded to six decimals (2452930.312847, 0.2 microday early), so the centuries and the mean
// sidereal time, which follow JD itself, are held to fewer digits.
TEST_F(WorkedExample, TheStepsBetweenHaveTheirWorkedValues) {
  expectPrinted(sun.julianCentury, 0.0379277986858, 10, "JC");
  expectPrinted(sun.julianEphemerisDay, 2452930.313623, 6, "JDE");
  expectPrinted(sun.julianEphemerisCentury, 0.037927819916852, 10, "JCE");
  expectPrinted(sun.julianEphemerisMillennium, 0.003792781991685, 11, "JME");
  expectPrinted(sun.nutation.arguments[0], 17185.861179, 6, "X0");
  expectPrinted(sun.nutation.arguments[1], 1722.893218, 6, "X1");
  expectPrinted(sun.nutation.arguments[2], 18234.075703, 6, "X2");
  expectPrinted(sun.nutation.arguments[3], 18420.071012, 6, "X3");
  expectPrinted(sun.nutation.arguments[4], 51.686951, 6, "X4");
  expectPrinted(sun.meanObliquity, 84379.672625, 6, "epsilon0");
  expectPrinted(sun.aberration, -0.005711, 6, "delta tau");
  expectPrinted(sun.meanSiderealTime, 318.5156, 4, "nu0");
  expectPrinted(sun.siderealTime, 318.511910, 6, "nu");
  expectPrinted(view.parallax, 0.002451, 6, "xi");
  expectPrinted(view.rightAscensionParallax, -0.000369, 6, "delta alpha");
  expectPrinted(view.refraction, 0.016332, 6, "delta e");
}

TEST_F(WorkedExample, TheObserversViewHasThePrintedValues) {
  // H to five decimals: from ν, σ and α rounded as printed (318.5119 - 105.1786 - 202.22741)
  // it comes to 11.10589, from the unrounded values to 11.105902.
  expectPrinted(view.hourAngle, 11.10590, 5, "H");
  expectPrinted(view.rightAscension, 202.22704, 5, "alpha'");
  expectPrinted(view.declination, -9.316179, 6, "delta'");
  // H' is H - Δα (Δα = -0.000369): 11.10627. A value of 11.10629 would put the azimuth at
  // 194.34026, off the printed 194.34024.
  expectPrinted(view.hourAngleTopocentric, 11.10627, 5, "H'");
  expectPrinted(view.elevation, 39.872046, 6, "e0");
  expectPrinted(view.apparentElevation, 39.888378, 6, "e");
  expectPrinted(view.zenith, 50.11162, 5, "zenith");
  expectPrinted(view.astronomersAzimuth, 14.340241, 6, "Gamma");
  expectPrinted(view.azimuth, 194.34024, 5, "azimuth");
}

// The equation of time is apparent less mean solar time: at Greenwich, the Sun's hour angle
// (from the sidereal time) against the clock's minutes from noon (from the Sun's mean
// longitude). Mid-October the sundial runs about 14.6 minutes fast.
TEST_F(WorkedExample, TheEquationOfTimeIsTheSundialLessTheClock) {
  const TopocentricSun greenwich = topocentricSun(skyPlaceOf(sun), Observer{});
  const double minutesAfterNoon = (19 * 60 + 30 + 30 / 60.0) - 12 * 60;
  EXPECT_NEAR(sun.equationOfTime, 4.0 * greenwich.hourAngle - minutesAfterNoon, 0.01);
  EXPECT_NEAR(sun.equationOfTime, 14.64, 0.01);
}

TEST(JulianDay, TheCalendarFormulaAndTheMomentAgree) {
  const sys_seconds moment = sys_days{2003y / October / 17} + 19h + 30min + 30s;
  EXPECT_NEAR(julianDayOf(2003, 10, 17.0 + (19 * 3600 + 30 * 60 + 30) / 86400.0),
              julianDayOf(moment), 1e-9);
  // January and February count as months 13 and 14 of the year before; J2000.0 is JD 2451545.
  EXPECT_DOUBLE_EQ(julianDayOf(2000, 1, 1.5), 2451545.0);
  EXPECT_DOUBLE_EQ(julianDayOf(1800, 1, 1.0), julianDayOf(sys_days{1800y / January / 1}));
  EXPECT_DOUBLE_EQ(julianDayOf(2199, 12, 31.0), julianDayOf(sys_days{2199y / December / 31}));
}

}  // namespace
}  // namespace heliotab::spa
