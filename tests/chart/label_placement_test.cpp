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

}  // namespace
}  // namespace heliotab::chart
