// The skyline on a chart: its silhouette holds what lies under the skyline and above the
// horizon, and the direct sun begins and ends where the sun crosses it.
#include "chart/skyline.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace heliotab::chart {
namespace {

HorizonProfile wall(double elevation) {
  return HorizonProfile{{{0.0, elevation}, {180.0, elevation}}};
}

TEST(Skyline, TheSilhouetteLiesBetweenTheHorizonAndTheSkylineInEachProjection) {
  for (const Projection projection :
       {Projection::kCylindrical, Projection::kPolar, Projection::kStereographic}) {
    ChartFrame frame;
    frame.projection = projection;
    frame.bottomElevation = -12.0;
    const auto outline = skylineOutline(frame, wall(20.0));
    for (const double azimuth : {10.0, 135.0, 300.0}) {
      EXPECT_TRUE(insideOutline(outline, frame.at(azimuth, 10.0))) << projectionName(projection);
      EXPECT_FALSE(insideOutline(outline, frame.at(azimuth, 30.0))) << projectionName(projection);
      EXPECT_FALSE(insideOutline(outline, frame.at(azimuth, -5.0))) << projectionName(projection);
    }
  }
}

TEST(Skyline, TheDirectSunStartsAndEndsWhereTheSunCrossesTheSkyline) {
  const std::unique_ptr<almanac::SunModel> model = almanac::make1987Model();
  const std::unique_ptr<zones::TimeZone> zone = zones::fixedZone("GMT-5", std::chrono::hours{-5});
  const almanac::Place place{40.0, -75.0, 0.0};
  const SkyLine path = datePath(*model, place, *zone, {1987, 6, 21}, zones::ClockRange{});
  const DirectSun sun = directSun(*model, place, path, wall(30.0));
  ASSERT_TRUE(sun.first && sun.last);
  EXPECT_NEAR(model->sightAt(*sun.first, place).elevation, 30.0, 0.01);
  EXPECT_NEAR(model->sightAt(*sun.last, place).elevation, 30.0, 0.01);
  EXPECT_LT(*sun.first, *sun.last);
  EXPECT_FALSE(directSun(*model, place, path, wall(80.0)).first);  // noon is at 73.5
}

}  // namespace
}  // namespace heliotab::chart
