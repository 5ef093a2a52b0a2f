// The sun-path diagram: its scales, the breaks at north, the horizon crossings, the numbers and
// texts of the document, and which marks a day gets.
#include "present/sun_path_svg.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "present/sun_path_marks.hpp"
#include "present/sun_path_style.hpp"
#include "present/svg_text.hpp"
#include "support/memory_console.hpp"

namespace heliotab::present {
namespace {

std::vector<SunPathRow> rowsOf(std::vector<std::pair<double, double>> azimuthElevation) {
  std::vector<SunPathRow> rows;
  int minutes = 0;
  for (const auto& [azimuth, elevation] : azimuthElevation) {
    const int m = minutes % 60;
    rows.push_back({std::to_string(minutes / 60) + (m < 10 ? ":0" : ":") + std::to_string(m),
                    elevation, azimuth});
    minutes += 15;
  }
  return rows;
}

TEST(SunPathChart, ScalesSpanTheCompassAndTheElevationsDownToTheLowestRow) {
  ChartScale scale;
  scale.bottomElevation = -12.0;
  EXPECT_DOUBLE_EQ(scale.x(0.0), scale.left);
  EXPECT_DOUBLE_EQ(scale.x(180.0), scale.left + scale.width / 2);
  EXPECT_DOUBLE_EQ(scale.x(360.0), scale.left + scale.width);
  EXPECT_DOUBLE_EQ(scale.y(90.0), scale.top);
  EXPECT_DOUBLE_EQ(scale.y(-12.0), scale.top + scale.height);
  EXPECT_DOUBLE_EQ(scale.y(39.0), scale.top + scale.height / 2);

  struct Case {
    std::vector<double> elevations;
    double bottom;
  };
  const Case cases[] = {
      {{}, 0.0},                 // no rows: the horizon
      {{4.0, 30.5, 12.0}, 0.0},  // all above: the horizon still shows
      {{-5.3, 20.0}, -6.0},      // whole degrees down
      {{-7.0, 20.0}, -7.0},      // already whole
      {{-30.0, -25.0}, -18.0},   // never below astronomical night
      {{-17.2, -18.0, 3.0}, -18.0},
  };
  for (const Case& c : cases) {
    SunPathChart chart;
    chart.days.resize(2);
    for (std::size_t i = 0; i < c.elevations.size(); ++i) {
      chart.days[i % 2].rows.push_back({"0:00", c.elevations[i], 90.0});
    }
    EXPECT_DOUBLE_EQ(chartBottomElevation(chart), c.bottom)
        << ::testing::PrintToString(c.elevations);
  }
}

TEST(SunPathChart, PathBreaksOnlyWhereItWrapsAcrossNorth) {
  struct Case {
    const char* what;
    std::vector<double> azimuths;
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
  };
  const Case cases[] = {
      {"through south", {90.0, 170.0, 190.0, 270.0}, {{0, 3}}},
      {"northern midnight sun, 360 to 0", {340.0, 355.0, 3.0, 20.0}, {{0, 1}, {2, 3}}},
      {"southern noon, 0 to 360", {20.0, 4.0, 352.0, 330.0}, {{0, 1}, {2, 3}}},
      {"twice in one walk", {350.0, 10.0, 180.0, 350.0, 5.0}, {{0, 0}, {1, 3}, {4, 4}}},
      {"one row", {100.0}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<SunPathRow> rows;
    for (double azimuth : c.azimuths) {
      rows.push_back({"0:00", 10.0, azimuth});
    }
    std::vector<std::pair<std::size_t, std::size_t>> pieces;
    for (const PathPiece& piece : splitAtNorthWrap(rows)) {
      pieces.emplace_back(piece.first, piece.last);
    }
    EXPECT_EQ(pieces, c.pieces) << c.what;
  }
  EXPECT_TRUE(splitAtNorthWrap({}).empty());
}

TEST(SunPathChart, StepAcrossNorthMeetsTheEdgeOnTheStraightLineBetweenTheRows) {
  // 358 -> 2 is a step of 4 degrees; the edge is half-way.
  EXPECT_DOUBLE_EQ(elevationAtNorthEdge({"", 2.0, 358.0}, {"", 6.0, 2.0}), 4.0);
  EXPECT_DOUBLE_EQ(elevationAtNorthEdge({"", 6.0, 2.0}, {"", 2.0, 358.0}), 4.0);
  // 359 -> 3: a quarter of the way.
  EXPECT_DOUBLE_EQ(elevationAtNorthEdge({"", -1.0, 359.0}, {"", 3.0, 3.0}), 0.0);
}

TEST(SunPathChart, HorizonCrossingsAreInterpolatedBetweenTheRowsOnEitherSide) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> rows;  // azimuth, elevation
    std::vector<std::pair<double, bool>> crossings;
  };
  const Case cases[] = {
      {"rise and set",
       {{50, -3}, {60, 1}, {180, 70}, {300, 2}, {310, -2}},
       {{57.5, true}, {305, false}}},
      {"exactly 0 is above", {{70, -2}, {72, 0}, {74, 2}}, {{72, true}}},
      {"starting at 0 is no crossing", {{70, 0}, {72, 2}}, {}},
      {"-0 read back from \"-0.0\" is below", {{70, -0.0}, {72, 2}}, {{70, true}}},
      {"across north", {{359, -1}, {3, 3}}, {{0, true}}},
      {"across north the other way", {{2, 1}, {354, -3}}, {{0, false}}},
      {"all day up", {{10, 5}, {180, 40}, {350, 5}}, {}},
      {"all day down", {{10, -5}, {180, -1}, {350, -5}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<double, bool>> found;
    for (const HorizonCrossing& crossing : horizonCrossings(rowsOf(c.rows))) {
      found.emplace_back(crossing.azimuth, crossing.rising);
    }
    ASSERT_EQ(found.size(), c.crossings.size()) << c.what;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, c.crossings[i].first, 1e-9) << c.what;
      EXPECT_EQ(found[i].second, c.crossings[i].second) << c.what;
    }
  }
}

TEST(SunPathSvg, NumbersHaveAtMostTwoDecimalsAndNoTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.5"}, {-3.0, "-3"},   {0.254, "0.25"},  {0.256, "0.26"},      {100.1, "100.1"},
      {-0.004, "0"},  {-0.5, "-0.5"}, {969.996, "970"}, {1234.07, "1234.07"}, {0.0, "0"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(svgNumber(value), text) << value;
  }
}

TEST(SunPathSvg, TextsAreEscapedAndTheZoneIsWrittenWithItsSign) {
  EXPECT_EQ(escapeXml("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
  EXPECT_EQ(zoneText(5), "zone time = GMT \u2212 5 h");
  EXPECT_EQ(zoneText(-9), "zone time = GMT + 9 h");
  EXPECT_EQ(zoneText(0), "zone time = GMT");

  SunPathChart chart;
  chart.latitude = "40<N";
  chart.longitude = "75&W";
  const std::string svg = renderSunPathSvg(chart);
  EXPECT_NE(svg.find("40&lt;N 75&amp;W"), std::string::npos);
  EXPECT_EQ(svg.find("40<N"), std::string::npos);
  EXPECT_EQ(svg.find("75&W"), std::string::npos);
}

TEST(SunPathSvg, EveryDateHasItsOwnColourAndDashesForTheFirst35) {
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (std::size_t i = 0; i < 35; ++i) {
    const PathStyle style = pathStyleFor(i);
    const PathStyle next = pathStyleFor(i + 1);
    EXPECT_NE(style.colour, next.colour) << i;
    EXPECT_NE(style.dashes, next.dashes) << i;
    seen.emplace(style.colour, style.dashes);
  }
  EXPECT_EQ(seen.size(), 35u);
}

SunPathDay dayOf(std::string date, std::vector<std::pair<double, double>> rows) {
  SunPathDay day;
  day.date = std::move(date);
  day.rows = rowsOf(std::move(rows));
  return day;
}

TEST(SunPathSvg, PolylinePointsAreTheRowsThroughTheScales) {
  SunPathChart chart;
  chart.days.push_back(dayOf("1987-06-21", {{90, -9}, {180, 50}, {270, -9}}));
  const std::string svg = renderSunPathSvg(chart);
  // Bottom -9: y = 70 + (90 - elevation) * 400 / 99; x = 70 + azimuth * 2.5.
  EXPECT_NE(svg.find("points=\"295,470 520,231.62 745,470\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("data-elevation-min=\"-9\""), std::string::npos);
  EXPECT_EQ(svg.find("cut off"), std::string::npos);
}

TEST(SunPathSvg, WrapAcrossNorthGivesTwoPiecesJoinedAtTheEdges) {
  SunPathChart chart;
  chart.days.push_back(dayOf("1987-06-21", {{340, 2}, {358, 2}, {2, 6}, {20, 8}}));
  const std::string svg = renderSunPathSvg(chart);
  EXPECT_EQ(testing::countOf(svg, "class=\"path-piece\""), 2);
  EXPECT_EQ(testing::countOf(svg, "class=\"wrap-join\""), 2);
  // The joins end and start at elevation 4 on the right and left edges.
  const std::string edgeY = svgNumber(ChartScale{}.y(4.0));
  EXPECT_NE(svg.find("x2=\"970\" y2=\"" + edgeY + "\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("x1=\"70\" y1=\"" + edgeY + "\""), std::string::npos) << svg;
}

TEST(SunPathSvg, HourDotsOnlyAtWholeHours) {
  SunPathChart chart;
  // Rows at 0:00, 0:15, ..., 1:00, 1:15.
  chart.days.push_back(dayOf("1987-06-21", {{80, 1}, {82, 2}, {84, 3}, {86, 4}, {88, 5}, {90, 6}}));
  const std::string svg = renderSunPathSvg(chart);
  EXPECT_EQ(testing::countOf(svg, "<g class=\"hour\">"), 2);
  EXPECT_NE(svg.find(">0:00</text>"), std::string::npos);
  EXPECT_NE(svg.find(">1:00</text>"), std::string::npos);
  EXPECT_EQ(svg.find(">0:15</text>"), std::string::npos);
}

TEST(SunPathSvg, TimesThatWouldCoverEarlierOnesStayInTheMarksTitlesOnly) {
  SunPathChart chart;
  chart.days.push_back(dayOf("1987-06-21", {{80, 10}, {82, 12}, {84, 14}, {86, 16}, {88, 18}}));
  chart.days.push_back(chart.days[0]);
  chart.days[1].date = "1987-06-22";
  const std::string svg = renderSunPathSvg(chart);
  EXPECT_EQ(testing::countOf(svg, "<title>0:00</title>"), 2);
  EXPECT_EQ(testing::countOf(svg, ">0:00</text>"), 1);
  EXPECT_EQ(testing::countOf(svg, ">1:00</text>"), 1);

  LabelSpace space{{0, 0, 100, 100}, {}};
  EXPECT_TRUE(claimSpace(space, {10, 10, 30, 20}));
  EXPECT_FALSE(claimSpace(space, {25, 15, 40, 25}));   // covers the first
  EXPECT_TRUE(claimSpace(space, {30, 10, 50, 20}));    // touching is not covering
  EXPECT_FALSE(claimSpace(space, {90, 10, 110, 20}));  // past the plot's edge
}

TEST(SunPathSvg, SunriseAndSunsetMarksOnlyOnDaysThatHaveThem) {
  const std::vector<std::pair<double, double>> crossingRows = {
      {50, -3}, {60, 1}, {180, 70}, {300, 2}, {310, -2}};
  struct Case {
    const char* what;
    std::string sunrise, sunset;
    PolarState polar;
    int rises, sets;
  };
  const Case cases[] = {
      {"both", "4:29:30", "19:33:39", PolarState::kNone, 1, 1},
      {"no sunset time", "4:29:30", "", PolarState::kNone, 1, 0},
      {"no times", "", "", PolarState::kNone, 0, 0},
      {"polar day, even where the rows cross", "", "", PolarState::kDay, 0, 0},
  };
  for (const Case& c : cases) {
    SunPathChart chart;
    chart.days.push_back(dayOf("1987-06-21", crossingRows));
    chart.days[0].sunrise = c.sunrise;
    chart.days[0].sunset = c.sunset;
    chart.days[0].polar = c.polar;
    const std::string svg = renderSunPathSvg(chart);
    EXPECT_EQ(testing::countOf(svg, "<g class=\"sunrise\">"), c.rises) << c.what;
    EXPECT_EQ(testing::countOf(svg, "<g class=\"sunset\">"), c.sets) << c.what;
    if (c.rises > 0) {
      EXPECT_NE(svg.find(">sunrise " + c.sunrise + "</text>"), std::string::npos) << c.what;
    }
  }
  // Times given but the rows never reach the horizon (a walk from 10:00 to 14:00): no marks.
  SunPathChart chart;
  chart.days.push_back(dayOf("1987-06-21", {{120, 50}, {180, 70}, {240, 50}}));
  chart.days[0].sunrise = "4:29:30";
  chart.days[0].sunset = "19:33:39";
  EXPECT_EQ(testing::countOf(renderSunPathSvg(chart), "class=\"sunrise\""), 0);
}

TEST(SunPathSvg, CaptionNamesPolarStretchesAndTheLegendEveryDate) {
  SunPathChart chart;
  chart.latitude = "70.0000N";
  chart.longitude = "20.0000E";
  chart.zoneHours = -1;
  for (const char* date : {"1987-06-19", "1987-06-20", "1987-06-21"}) {
    chart.days.push_back(dayOf(date, {{0, 2}, {180, 43}, {359, 2}}));
    chart.days.back().polar = PolarState::kDay;
  }
  chart.days.push_back(dayOf("1987-12-21", {{0, -43}, {180, -3}, {359, -43}}));
  chart.days.back().polar = PolarState::kNight;
  const std::string svg = renderSunPathSvg(chart);
  EXPECT_NE(svg.find("Polar day from 1987-06-19 to 1987-06-21 (3 dates)"), std::string::npos);
  EXPECT_NE(svg.find("Polar night on 1987-12-21"), std::string::npos);
  EXPECT_NE(svg.find("<title>Sun path at 70.0000N 20.0000E, 4 dates from 1987-06-19 to "
                     "1987-12-21, zone time = GMT + 1 h</title>"),
            std::string::npos);
  EXPECT_EQ(testing::countOf(svg, "class=\"legend-entry\""), 4);
  EXPECT_EQ(testing::countOf(svg, "<g class=\"sun-path\""), 4);
  EXPECT_NE(svg.find(escapeXml(kDefaultAlgorithmNote)), std::string::npos);
  EXPECT_NE(svg.find("the path below it is cut off"), std::string::npos);
}

}  // namespace
}  // namespace heliotab::present
