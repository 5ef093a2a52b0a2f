// The modern sun behind the one interface: the worked example's place and moment through
// sightAt, with its air and ΔT as settings.
#include "spa/modern_model.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace heliotab::spa {
namespace {

using namespace std::chrono;

TEST(ModernModel, SightAtGivesTheWorkedExample) {
  const auto model = makeModernModel(almanac::ModelSettings{
      .deltaTSeconds = 67.0, .atmosphere = {.pressureHpa = 820.0, .temperatureC = 11.0}});
  const almanac::SunSight sight = model->sightAt(
      sys_days{2003y / October / 17} + 19h + 30min + 30s,
      almanac::Place{.latitude = 39.742476, .longitude = -105.1786, .altitude = 1830.14});
  EXPECT_NEAR(sight.elevation, 39.872046, 5e-7);
  EXPECT_NEAR(sight.apparentElevation, 90.0 - 50.11162, 5e-6);
  EXPECT_NEAR(sight.azimuth, 194.34024, 5e-6);
  EXPECT_NEAR(sight.declination, -9.31434, 5e-6);
  EXPECT_NEAR(sight.hourAngle, 11.10590, 5e-6);
  EXPECT_NEAR(sight.equationOfTime, 14.64, 0.01);
  EXPECT_NEAR(sight.rightAscension, 202.22741, 5e-6);
  EXPECT_NEAR(sight.zenith, 50.11162, 5e-6);
  EXPECT_NEAR(sight.distance, 0.9965422974, 5e-10);
}

TEST(ModernModel, HourAngleIsWestPositiveAndAzimuthStaysInOneTurn) {
  const auto model = makeModernModel(almanac::ModelSettings{});
  const almanac::Place greenwich{.latitude = 51.4769, .longitude = 0.0};
  const sys_days day = 2026y / June / 21;
  for (int hour = 0; hour < 24; ++hour) {
    const almanac::SunSight sight = model->sightAt(day + hours{hour}, greenwich);
    EXPECT_GE(sight.azimuth, 0.0) << hour;
    EXPECT_LT(sight.azimuth, 360.0) << hour;
    EXPECT_GE(sight.hourAngle, -180.0) << hour;
    EXPECT_LE(sight.hourAngle, 180.0) << hour;
    // Morning east of the meridian, afternoon west, at Greenwich near enough to the clock.
    if (hour >= 1 && hour <= 11) {
      EXPECT_LT(sight.hourAngle, 0.0) << hour;
      EXPECT_LT(sight.azimuth, 180.0) << hour;
    } else if (hour >= 13 && hour <= 23) {
      EXPECT_GT(sight.hourAngle, 0.0) << hour;
      EXPECT_GT(sight.azimuth, 180.0) << hour;
    }
  }
  // Refraction only lifts the sun, and only above the horizon limit.
  const almanac::SunSight noon = model->sightAt(day + 12h, greenwich);
  EXPECT_GT(noon.apparentElevation, noon.elevation);
  const almanac::SunSight midnight = model->sightAt(day + 0h, greenwich);
  EXPECT_EQ(midnight.apparentElevation, midnight.elevation);
}

TEST(ModernModel, InfoNamesTheModelAndItsYears) {
  const auto model = makeModernModel(almanac::ModelSettings{});
  EXPECT_EQ(model->info().name, "modern");
  EXPECT_EQ(model->info().angleDecimals, 4);
  EXPECT_TRUE(model->info().refraction);
  EXPECT_EQ(model->info().firstYear, 1800);
  EXPECT_EQ(model->info().lastYear, 2199);
}

}  // namespace
}  // namespace heliotab::spa
