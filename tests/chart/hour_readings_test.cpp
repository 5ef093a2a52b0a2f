// Hour labels against the dots of the other dates, without any XML: a label keeps only the spots
// nearer its own dot than any dot that reads another hour, and after placement a label is left
// out where the other reading of its moment has no label beside it.
#include "chart/hour_readings.hpp"

#include <gtest/gtest.h>

namespace heliotab::chart {
namespace {

// One path's group with an hour dot at `at` reading `time`, labelled at `spot` if given.
void addDot(ChartModel& model, const std::string& time, Point at,
            std::optional<Point> spot = std::nullopt) {
  ChartGroup group;
  group.cls = "sun-path";
  model.marks.push_back({"hour", time, {at}, 3.0, "dot-0", boxAround(at, 4), std::nullopt});
  group.marks.push_back(model.marks.size() - 1);
  if (spot) {
    const std::size_t k = addLabel(model, {{{time}, 10.0}});
    model.labels[k].spots.push_back({*spot, Anchor::kStart, 0, {0, 0, 1000, 1000}, false});
    model.labels[k].chosen = 0;
    model.marks.back().label = k;
  }
  model.groups.push_back(group);
}

TEST(HourReadings, ALabelKeepsOnlyTheSpotsNearerItsOwnDotThanAnotherReadings) {
  ChartModel model;
  // The first date's 05:00 and, 10 px above it, a later date's 06:00 at the same moment; and the
  // first date's 06:00 further on, whose reading is another too.
  addDot(model, "05:00", {200, 300});
  addDot(model, "06:00", {200, 290});
  addDot(model, "05:00", {230, 300});
  addDot(model, "06:00", {250, 260});
  ChartLabel label;
  label.forms = {{{"05:00"}, 10.0}};
  const Box anywhere{0, 0, 1000, 1000};
  const std::vector<Point> spots = {{206, 282},   // above, by the other reading's dot
                                    {206, 314},   // below, away from it
                                    {232, 279},   // up towards the other 06:00
                                    {170, 316}};  // below and to the left
  for (const Point& at : spots) {
    label.spots.push_back({at, Anchor::kStart, 0, anywhere, false});
  }
  keepNearestOwnDot(model, label, model.marks[0]);
  std::vector<double> kept;
  for (const LabelSpot& spot : label.spots) {
    kept.push_back(spot.at.y);
  }
  // Dots of its own reading (the 05:00 of another date) may stand nearer.
  EXPECT_EQ(kept, (std::vector<double>{314, 316}));
}

TEST(HourReadings, ALabelIsLeftOutWhereTheOtherReadingOfItsMomentHasNone) {
  struct Case {
    const char* what;
    bool otherLabelled;  // the 06:00 beside the first 05:00 has a label
    bool firstKept;
    bool lastKept;
  };
  const Case cases[] = {
      {"both readings labelled", true, true, true},
      {"the other reading unlabelled", false, false, true},
  };
  for (const Case& c : cases) {
    ChartModel model;
    addDot(model, "05:00", {200, 300}, Point{206, 314});
    addDot(model, "06:00", {200, 292},
           c.otherLabelled ? std::optional<Point>(Point{194, 280}) : std::nullopt);
    // A dot of the same reading beside it needs no label of its own, nor does one far away.
    addDot(model, "05:00", {201, 297});
    addDot(model, "07:00", {400, 200}, Point{406, 214});
    withdrawLoneReadings(model);
    EXPECT_EQ(model.labels[0].chosen.has_value(), c.firstKept) << c.what;
    EXPECT_EQ(model.labels.back().chosen.has_value(), c.lastKept) << c.what;
  }
  // Leaving one label out leaves the one that told its neighbour's reading alone: 06:00 beside
  // 05:00 beside 04:00 on three paths, only 06:00 and 05:00 labelled, so 05:00 goes for want
  // of a 04:00, and then 06:00 for want of its 05:00.
  ChartModel chain;
  addDot(chain, "06:00", {200, 280}, Point{206, 270});
  addDot(chain, "05:00", {200, 290}, Point{170, 300});
  addDot(chain, "04:00", {200, 300});
  withdrawLoneReadings(chain);
  EXPECT_FALSE(chain.labels[0].chosen.has_value());
  EXPECT_FALSE(chain.labels[1].chosen.has_value());
}

}  // namespace
}  // namespace heliotab::chart
