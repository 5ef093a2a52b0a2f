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

TEST_F(WorkedExample, TheObserversViewHasThePrintedValues) {
  // The table prints H as 11.105900. Its ν, σ and α as printed give 318.5119 - 105.1786 -
  // 202.22741 = 11.10589; unrounded they give 11.105902. Both are 11.10590 to five decimals.
  expectPrinted(view.hourAngle, 11.10590, 5, "H");
  expectPrinted(view.rightAscension, 202.22704, 5, "alpha'");
  expectPrinted(view.declination, -9.316179, 6, "delta'");
  // H' is H - Δα (Δα = -0.000369): 11.10627. The table's 11.10629 would move the azimuth to
  // 194.34026, off its own printed 194.34024.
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
