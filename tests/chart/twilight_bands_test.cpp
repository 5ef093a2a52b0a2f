// The charts' twilight bands and their legend: the civil, nautical and astronomical levels of
// the event table, so that the chart cannot keep a level the table has moved.
#include "chart/twilight_bands.hpp"

#include <gtest/gtest.h>

#include "almanac/event_kinds.hpp"

namespace heliotab::chart {
namespace {

using almanac::EventKind;
using almanac::eventKindRow;

TEST(TwilightBands, EdgesAndLegendAreTheTablesDawnAndDuskLevels) {
  const auto bands = twilightBands();
  const EventKind dawns[] = {EventKind::kCivilDawn, EventKind::kNauticalDawn,
                             EventKind::kAstronomicalDawn};
  const EventKind dusks[] = {EventKind::kCivilDusk, EventKind::kNauticalDusk,
                             EventKind::kAstronomicalDusk};
  EXPECT_EQ(bands[0].upper, 0.0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bands[i].lower, eventKindRow(dawns[i]).elevation) << bands[i].name;
    EXPECT_EQ(bands[i].lower, eventKindRow(dusks[i]).elevation) << bands[i].name;
    EXPECT_EQ(bands[i + 1].upper, bands[i].lower) << bands[i + 1].name;
  }
  EXPECT_EQ(bands[3].name, "night");
  EXPECT_EQ(bands[3].lower, -90.0);

  const auto legend = twilightLegend();
  EXPECT_EQ(legend[0].text,
            "civil twilight (0\xC2\xB0 to \xE2\x88\x92"
            "6\xC2\xB0)");
  EXPECT_EQ(legend[1].text,
            "nautical (to \xE2\x88\x92"
            "12\xC2\xB0)");
  EXPECT_EQ(legend[2].text,
            "astronomical (to \xE2\x88\x92"
            "18\xC2\xB0)");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(legend[i].classes, bands[i].name);
  }
}

}  // namespace
}  // namespace heliotab::chart
