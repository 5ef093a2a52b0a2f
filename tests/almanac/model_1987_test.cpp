// The 1987 sun behind the interface gives the interactive table's own numbers.
#include <gtest/gtest.h>

#include <chrono>

#include "almanac/day_events.hpp"
#include "almanac/model_1987.hpp"
#include "present/row_texts.hpp"

namespace heliotab::almanac {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::sys_days;

struct RowCase {
  UtcMoment moment;
  Place place;
  const char* elevation;  // the page's texts for the same moment
  const char* azimuth;
};

TEST(Model1987, GivesThePageRowsOfTheSameMoments) {
  using namespace std::chrono;
  const Place philadelphia{40.0, -75.0, 0.0};
  const RowCase cases[] = {
      {sys_days{1987y / June / 21} + hours{19}, philadelphia, "60.1", "245.3"},
      {sys_days{1987y / June / 21} + hours{22} + minutes{30}, philadelphia, "20.6", "283.8"},
  };
  const auto model = make1987Model();
  for (const RowCase& c : cases) {
    const SunSight sight = model->sightAt(c.moment, c.place);
    EXPECT_EQ(present::elevationText(sight.elevation), c.elevation)
        << c.moment.time_since_epoch().count();
    EXPECT_EQ(present::azimuthText(sight.azimuth), c.azimuth)
        << c.moment.time_since_epoch().count();
    EXPECT_EQ(sight.apparentElevation, sight.elevation);
  }
}

TEST(Model1987, CountsTheHourAngleWestFromNoon) {
  using namespace std::chrono;
  const auto model = make1987Model();
  const Place greenwich{51.5, 0.0, 0.0};
  const SunSight morning = model->sightAt(sys_days{1990y / March / 1} + hours{9}, greenwich);
  const SunSight afternoon = model->sightAt(sys_days{1990y / March / 1} + hours{15}, greenwich);
  EXPECT_LT(morning.hourAngle, 0.0);
  EXPECT_GT(afternoon.hourAngle, 0.0);
  EXPECT_LT(morning.azimuth, 180.0);
  EXPECT_GT(afternoon.azimuth, 180.0);
}

TEST(Model1987, EventsAreTheFormulasSunriseAndSunsetOfTheDate) {
  using namespace std::chrono;
  const auto model = make1987Model();
  // 21 June 1987 in the page's zone at 75 W, GMT-5: the horizon times at the zone's noon are
  // 4:2929 and 19:3338 (the page opened at 14:00 shows 4:2930 and 19:3339).
  const sys_seconds midnight = sys_days{1987y / June / 21} + hours{5};
  const DayEvents events =
      model->eventsOf(DaySpan{midnight, midnight + hours{24}}, Place{40.0, -75.0, 0.0}, {});
  ASSERT_TRUE(events[EventKind::kSunrise] && events[EventKind::kSunset]);
  ASSERT_EQ(events[EventKind::kSunrise]->moments.size(), 1u);
  EXPECT_EQ(events[EventKind::kSunrise]->moments[0],
            midnight + hours{4} + minutes{29} + seconds{29});
  EXPECT_EQ(events[EventKind::kSunset]->moments[0],
            midnight + hours{19} + minutes{33} + seconds{38});
  // Its formulas give no other kind.
  for (const EventKindRow& row : eventKinds()) {
    if (row.kind != EventKind::kSunrise && row.kind != EventKind::kSunset) {
      EXPECT_FALSE(events[row.kind].has_value()) << row.key;
    }
  }

  const DayEvents arctic =
      model->eventsOf(DaySpan{midnight, midnight + hours{24}}, Place{78.0, 15.0, 0.0}, {});
  ASSERT_TRUE(arctic[EventKind::kSunrise].has_value());
  EXPECT_TRUE(arctic[EventKind::kSunrise]->moments.empty());
  EXPECT_EQ(arctic[EventKind::kSunrise]->absence, Absence::kPolarDay);
}

}  // namespace
}  // namespace heliotab::almanac
