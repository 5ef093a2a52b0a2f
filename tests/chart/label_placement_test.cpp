// The placement pass over a model, without any XML: a label takes the first of its spots that
// stays in its bounds and clear of marks, earlier labels and other lines.
#include "chart/label_placement.hpp"

#include <gtest/gtest.h>

namespace heliotab::chart {
namespace {

// A model with two level lines across the plot, at y = 200 (line 0) and y = 230 (line 1).
ChartModel twoLines() {
  ChartModel model;
  model.frame.top = 100;
  model.frame.height = 400;
  for (const double y : {200.0, 230.0}) {
    ChartLine line;
    line.drawn = {{{100, y}, {900, y}}};
    model.lines.push_back(line);
    ChartGroup group;
    group.lines = {model.lines.size() - 1};
    model.groups.push_back(group);
  }
  return model;
}

std::size_t labelWithSpots(ChartModel& model, std::optional<std::size_t> line,
                           const std::vector<LabelSpot>& spots) {
  const std::size_t k = addLabel(model, {{{"12:00"}, 10.0}}, line);
  model.labels[k].spots = spots;
  return k;
}

TEST(LabelPlacement, EachLabelTakesTheFirstSpotClearOfMarksLabelsAndOtherLines) {
  ChartModel model = twoLines();
  const Box plot = plotBounds(model.frame);
  // A mark where the first label would go first.
  model.marks.push_back(
      {"hour", "12:00", {{300, 180}}, 3.0, "dot-0", boxAround({300, 180}, 8), std::nullopt});
  const std::size_t first = labelWithSpots(model, 0,
                                           {{{300, 183}, Anchor::kMiddle, 0, plot, false},
                                            {{300, 230}, Anchor::kMiddle, 0, plot, false},
                                            {{400, 195}, Anchor::kMiddle, 0, plot, false}});
  // The same spot as the first label's, then one across its own line only, then one across
  // the other line.
  const std::size_t second = labelWithSpots(model, 1,
                                            {{{400, 195}, Anchor::kMiddle, 0, plot, false},
                                             {{500, 204}, Anchor::kMiddle, 0, plot, true},
                                             {{500, 234}, Anchor::kMiddle, 0, plot, true}});
  // Nowhere to go: outside its bounds, then on a line without leave to cross it.
  const std::size_t third = labelWithSpots(
      model, std::nullopt,
      {{{50, 150}, Anchor::kMiddle, 0, plot, false}, {{600, 204}, Anchor::kMiddle, 0, plot, true}});
  placeLabels(model);
  EXPECT_EQ(model.labels[first].chosen, 2u);   // the mark, then line 1, were in the way
  EXPECT_EQ(model.labels[second].chosen, 2u);  // across line 1, its own, not line 0
  EXPECT_FALSE(model.labels[third].chosen.has_value());
}

// One label with one spot, beside lines: it is placed only where its own line is plainly the
// nearest in any face, the narrowest text's box against the widest, or where its leader joins it
// to its line across no other.
TEST(LabelPlacement, ALabelStandsOnlyWhereItsOwnLineIsPlainlyTheNearest) {
  using Line = std::vector<Point>;
  const auto level = [](double y) { return Line{{100, y}, {900, y}}; };
  const auto upright = [](double x) { return Line{{x, 100}, {x, 400}}; };
  struct Case {
    const char* name;
    std::vector<Line> lines;  // the label's own first
    LabelSpot spot;
    bool alongside;  // the second line is drawn on the label's own
    bool placed;
  };
  const Box plot{0, 0, 1000, 1000};
  const auto at = [&plot](double x, double baseline, std::optional<Point> leader = std::nullopt) {
    return LabelSpot{{x, baseline}, Anchor::kMiddle, 0, plot, false, leader};
  };
  // "12:00" at 10 px is 30 px wide, 9.6 px above its baseline and 2.8 below in the widest face;
  // in the narrowest, three quarters as wide and a pixel less each way.
  const std::vector<Case> cases = {
      {"between two lines, plainly nearer its own",
       {level(200), level(216)},
       at(500, 210),
       false,
       true},
      {"nearer its own only in the widest face's height",
       {level(200), level(216)},
       at(500, 210.8),
       false,
       false},
      {"beside a line running down, plainly nearer its own",
       {upright(300), upright(340)},
       at(317, 250),
       false,
       true},
      {"nearer its own only in the widest face's width",
       {upright(300), upright(340)},
       at(318, 250),
       false,
       false},
      {"as near another line drawn elsewhere",
       {level(200), level(200)},
       at(500, 212),
       false,
       false},
      {"as near the line drawn along its own", {level(200), level(200)}, at(500, 212), true, true},
      {"off its line, another nearer", {level(200), level(260)}, at(500, 240), false, false},
      {"off its line with a leader, another nearer the text",
       {level(200), level(260)},
       at(500, 240, Point{500, 200}),
       false,
       true},
      {"with a leader across another line",
       {level(200), level(215)},
       at(500, 240, Point{500, 200}),
       false,
       false},
  };
  for (const Case& c : cases) {
    ChartModel model;
    model.frame.top = 0;
    model.frame.height = 1000;
    for (const Line& points : c.lines) {
      ChartLine line;
      line.drawn = {points};
      model.lines.push_back(line);
      ChartGroup group;
      group.lines = {model.lines.size() - 1};
      model.groups.push_back(group);
    }
    const std::size_t k = labelWithSpots(model, 0, {c.spot});
    if (c.alongside) {
      model.labels[k].alongside = {1};
    }
    placeLabels(model);
    EXPECT_EQ(model.labels[k].chosen.has_value(), c.placed) << c.name;
  }
}

// A leader placed after another line's label keeps off it, so that the label stays plainly
// nearer its own line than the leader.
TEST(LabelPlacement, ALeaderKeepsOffTheLabelsOfOtherLines) {
  ChartModel model = twoLines();       // y = 200 and y = 230
  model.lines[0].drawn[0][1].x = 400;  // line 0 ends at x = 400
  const Box plot = plotBounds(model.frame);
  // "12:00" of line 1 above it, its box from 215.2 to 227.6, 2.4 px off its line.
  const std::size_t first =
      labelWithSpots(model, 1, {{{500, 225}, Anchor::kMiddle, 0, plot, false}});
  // Line 0's label led from its end: first past the top of the first label, 3.3 px above it,
  // then well clear of it.
  const std::size_t second =
      labelWithSpots(model, 0,
                     {{{520, 222}, Anchor::kStart, 0, plot, false, Point{400, 200}},
                      {{600, 205}, Anchor::kStart, 0, plot, false, Point{400, 200}}});
  placeLabels(model);
  EXPECT_EQ(model.labels[first].chosen, 0u);
  EXPECT_EQ(model.labels[second].chosen, 1u);
}

}  // namespace
}  // namespace heliotab::chart
