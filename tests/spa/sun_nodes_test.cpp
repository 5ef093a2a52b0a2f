// The modern sun's sights, interpolated between daily evaluations of the periodic terms, against
// the full evaluation at each moment: within 0.0001 degree over its whole range of years, at
// any latitude, in any order of moments.
#include "spa/sun_nodes.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "spa/delta_t.hpp"
#include "spa/modern_model.hpp"

namespace heliotab::spa {
namespace {

using namespace std::chrono;

double hourAngleDifference(double a, double b) {
  return std::abs(std::remainder(a - b, 360.0));
}

TEST(SunNodes, InterpolatedSightsStayWithinATenThousandthOfADegree) {
  const auto model = makeModernModel(almanac::ModelSettings{});
  std::mt19937_64 random(1987);
  const long long first = sys_seconds{sys_days{1800y / January / 1}}.time_since_epoch().count();
  const long long last = sys_seconds{sys_days{2200y / January / 1}}.time_since_epoch().count();
  std::uniform_int_distribution<long long> moments(first, last - 1);
  std::uniform_real_distribution<double> latitudes(-89.9, 89.9);
  std::uniform_real_distribution<double> longitudes(-180.0, 180.0);
  std::uniform_real_distribution<double> altitudes(0.0, 4000.0);
  double worst = 0.0;
  for (int k = 0; k < 4000; ++k) {
    const sys_seconds moment{seconds{moments(random)}};
    const almanac::Place place{latitudes(random), longitudes(random), altitudes(random)};
    const almanac::SunSight fast = model->sightAt(moment, place);

    const GeocentricSun sun = geocentricSun(julianDayOf(moment), deltaTSecondsAt(moment));
    const TopocentricSun full = topocentricSun(
        skyPlaceOf(sun), Observer{place.latitude, place.longitude, place.altitude, 1010.0, 10.0});
    const double differences[] = {
        std::abs(fast.elevation - full.elevation),
        std::abs(fast.apparentElevation - full.apparentElevation),
        // The azimuth's difference on the sky shrinks toward the zenith.
        hourAngleDifference(fast.azimuth, full.azimuth) *
            std::cos(full.elevation * std::numbers::pi / 180),
        std::abs(fast.declination - sun.declination),
        hourAngleDifference(fast.hourAngle, full.hourAngle),
        // The equation of time in minutes: 0.0001 degree is 0.0004 minute.
        std::abs(fast.equationOfTime - sun.equationOfTime) / 4.0,
    };
    for (const double difference : differences) {
      worst = std::max(worst, difference);
      ASSERT_LE(difference, 0.0001) << "at " << moment.time_since_epoch().count() << " lat "
                                    << place.latitude << " lon " << place.longitude;
    }
  }
  RecordProperty("worst_difference_degrees", std::to_string(worst));
}

TEST(SunNodes, AGivenDeltaTIsUsedAtEveryNode) {
  const sys_seconds moment = sys_days{2003y / October / 17} + 19h + 30min + 30s;
  SunNodes nodes(67.0);
  const SunNode node = nodes.at(moment);
  const GeocentricSun sun = geocentricSun(julianDayOf(moment), 67.0);
  EXPECT_NEAR(node.rightAscension, sun.rightAscension, 1e-6);
  EXPECT_NEAR(node.declination, sun.declination, 1e-6);
  EXPECT_NEAR(node.radius, sun.earth.radius, 1e-9);
  EXPECT_NEAR(node.equationOfTime, sun.equationOfTime, 1e-5);
}

TEST(SunNodes, MomentsBeforeNineteenSeventyAndAcrossMidnightInterpolateTheSameWay) {
  // The right ascension passes 360 at the March equinox; days before 1970 count down.
  SunNodes walked(std::nullopt);
  for (const sys_days day : {sys_days{1850y / March / 20}, sys_days{2026y / March / 20}}) {
    for (int minute = -90; minute <= 90; minute += 15) {
      const sys_seconds moment = sys_seconds{day} + minutes{minute};
      const SunNode node = walked.at(moment);
      const GeocentricSun sun = geocentricSun(julianDayOf(moment), deltaTSecondsAt(moment));
      EXPECT_LE(std::abs(std::remainder(node.rightAscension - sun.rightAscension, 360.0)), 1e-6)
          << moment.time_since_epoch().count();
      EXPECT_NEAR(node.declination, sun.declination, 1e-6);
    }
  }
}

}  // namespace
}  // namespace heliotab::spa
