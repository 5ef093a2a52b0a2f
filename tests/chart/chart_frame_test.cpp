// The projections, the chart's elevation range, and the breaks at a cylindrical chart's edge.
#include "chart/chart_frame.hpp"

#include <gtest/gtest.h>

#include "chart/label_space.hpp"

namespace heliotab::chart {
namespace {

TEST(ChartFrame, CylindricalChartsPutTheEquatorSideInTheMiddle) {
  ChartFrame north;
  north.centreAzimuth = equatorSideAzimuth(40.0);
  north.bottomElevation = -18.0;
  north.topElevation = 80.0;
  EXPECT_DOUBLE_EQ(north.at(180.0, 0.0).x, north.left + north.width / 2);
  EXPECT_DOUBLE_EQ(north.at(0.0, 0.0).x, north.left);
  EXPECT_DOUBLE_EQ(north.at(90.0, 80.0).y, north.top);
  EXPECT_DOUBLE_EQ(north.at(90.0, -18.0).y, north.bottom());

  ChartFrame south = north;
  south.centreAzimuth = equatorSideAzimuth(-33.9);
  EXPECT_DOUBLE_EQ(south.at(0.0, 0.0).x, south.left + south.width / 2);
  EXPECT_DOUBLE_EQ(south.at(180.0, 0.0).x, south.left);
  EXPECT_DOUBLE_EQ(south.at(270.0, 0.0).x, south.left + south.width / 4);
  EXPECT_DOUBLE_EQ(equatorSideAzimuth(0.0), 180.0);
}

TEST(ChartFrame, PolarChartsHaveTheZenithInTheMiddleNorthUpAndEastRight) {
  ChartFrame f;
  f.projection = Projection::kPolar;
  f.left = 100;
  f.top = 100;
  f.width = f.height = 600;
  f.bottomElevation = -18.0;
  const Point c = f.centre();
  EXPECT_DOUBLE_EQ(f.at(123.0, 90.0).x, c.x);
  EXPECT_DOUBLE_EQ(f.at(123.0, 90.0).y, c.y);
  EXPECT_NEAR(f.at(0.0, 0.0).x, c.x, 1e-9);
  EXPECT_NEAR(f.at(0.0, 0.0).y, c.y - 300.0 * 90 / 108, 1e-9);  // north up
  EXPECT_NEAR(f.at(90.0, -18.0).x, c.x + 300.0, 1e-9);          // east right, at the edge
  EXPECT_NEAR(f.at(90.0, -18.0).y, c.y, 1e-9);
  // Below the outer ring, on it: near the nadir a step must not cross the chart.
  EXPECT_NEAR(f.at(270.0, -80.0).x, c.x - 300.0, 1e-9);
}

TEST(ChartFrame, TheElevationRangeFitsThePathAndKeepsTheHorizon) {
  struct Case {
    const char* what;
    ElevationSpan span;
    double bottom;
    double top;
  };
  const Case cases[] = {
      {"a summer day at 40 N", {-73.4, 73.5}, -18.0, 90.0},
      {"a winter day at 51.5 N", {-61.5, 15.1}, -18.0, 30.0},
      {"polar night: its twilight", {-35.0, -11.4}, -18.0, 5.0},
      {"polar day: no night below", {10.5, 35.4}, 0.0, 50.0},
      {"a few hours of the afternoon", {-5.3, 40.0}, -6.0, 50.0},
  };
  for (const Case& c : cases) {
    ChartFrame f;
    fitElevations(f, c.span);
    EXPECT_DOUBLE_EQ(f.bottomElevation, c.bottom) << c.what;
    EXPECT_DOUBLE_EQ(f.topElevation, c.top) << c.what;
  }
}

SkyLine lineOf(std::vector<std::pair<double, double>> azimuthElevation) {
  SkyLine line;
  for (const auto& [azimuth, elevation] : azimuthElevation) {
    line.push_back({UtcMoment{}, azimuth, elevation, 0});
  }
  return line;
}

TEST(ChartFrame, LinesBreakWhereTheyStepAcrossTheEdgeAzimuth) {
  struct Case {
    const char* what;
    double centre;
    std::vector<std::pair<double, double>> points;
    std::vector<std::size_t> pieceSizes;
    double edgeElevation;  // where the first step across meets the edges
  };
  const Case cases[] = {
      {"north of the equator, through south", 180, {{90, 1}, {180, 50}, {270, 1}}, {3}, 0},
      {"midnight sun across north", 180, {{350, 2}, {358, 2}, {2, 6}, {20, 8}}, {2, 2}, 4},
      {"the other way", 180, {{2, 6}, {358, 2}}, {1, 1}, 4},
      {"south of the equator, through north", 0, {{60, 1}, {0, 50}, {300, 1}}, {3}, 0},
      {"south of the equator, across south", 0, {{170, -10}, {190, -20}}, {1, 1}, -15},
  };
  for (const Case& c : cases) {
    ChartFrame f;
    f.centreAzimuth = c.centre;
    f.bottomElevation = -18;
    f.topElevation = 90;
    const std::vector<LinePiece> pieces = projectLine(f, lineOf(c.points));
    std::vector<std::size_t> sizes;
    for (const LinePiece& piece : pieces) {
      sizes.push_back(piece.points.size());
    }
    EXPECT_EQ(sizes, c.pieceSizes) << c.what;
    if (pieces.size() > 1) {
      const double y = f.at(c.centre, c.edgeElevation).y;
      ASSERT_EQ(pieces[0].leave.size(), 2u) << c.what;
      EXPECT_NEAR(pieces[0].leave[1].y, y, 1e-9) << c.what;
      EXPECT_NEAR(pieces[0].enter[0].y, y, 1e-9) << c.what;
      // Leaving at one edge, coming back at the other.
      EXPECT_DOUBLE_EQ(std::abs(pieces[0].leave[1].x - pieces[0].enter[0].x), f.width) << c.what;
    }
  }
  ChartFrame polar;
  polar.projection = Projection::kPolar;
  polar.bottomElevation = -18;
  EXPECT_EQ(projectLine(polar, lineOf({{350, 2}, {358, 2}, {2, 6}})).size(), 1u);
  // Under the nadir, between two points below the outer ring, no step is drawn.
  EXPECT_EQ(projectLine(polar, lineOf({{250, -10}, {265, -70}, {95, -70}, {110, -10}})).size(), 2u);
  EXPECT_TRUE(projectLine(polar, {}).empty());
}

TEST(LabelSpace, ATextGoesWhereItCoversNoTextAndNoLineButItsOwn) {
  LabelSpace space({0, 0, 100, 100});
  EXPECT_TRUE(space.claim({10, 10, 30, 20}));
  EXPECT_FALSE(space.claim({25, 15, 40, 25}));   // covers the first
  EXPECT_TRUE(space.claim({30, 10, 50, 20}));    // touching is not covering
  EXPECT_FALSE(space.claim({90, 10, 110, 20}));  // past the edge
  space.addLine({{0, 50}, {100, 60}}, 3);
  EXPECT_FALSE(space.claim({40, 50, 60, 60}, 1));  // another line runs through it
  EXPECT_TRUE(space.claim({40, 50, 60, 60}, 3));   // its own line may
  EXPECT_TRUE(space.claim({40, 70, 60, 80}, 1));   // clear of the line
}

TEST(LabelSpace, TextBoxesAreAtLeastAsWideAsTheWidestCommonFacesSetThem) {
  // The widths DejaVu Sans gives at 10 px, the widest of the common sans-serif faces.
  EXPECT_GE(textWidth("00:00", 10.0), 4 * 6.36 + 3.37);
  EXPECT_GE(textWidth("sunrise 04:29", 11.0), 75.0);
  EXPECT_GE(textWidth("\xE2\x88\x92"
                      "10\xC2\xB0",
                      10.0),
            8.38 + 12.72 + 5.0);
  EXPECT_EQ(textWidth("\xC2\xB0", 10.0), textWidth("?", 10.0));  // one character, two bytes
  const Box box = textBox(100, 50, "12:00", 10.0, Anchor::kMiddle);
  EXPECT_DOUBLE_EQ((box.left + box.right) / 2, 100.0);
  EXPECT_LT(box.top, 50 - 9.28);  // the face's ascent
  EXPECT_GT(box.bottom, 52.36);   // and its descent
}

}  // namespace
}  // namespace heliotab::chart
