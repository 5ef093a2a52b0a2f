// The day's events searched on a model's elevation: on a made-up sun whose crossings are known
// in closed form, and on the modern sun where the seasons of the poles leave events out.
#include "almanac/event_search.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "spa/modern_model.hpp"

namespace heliotab::almanac {
namespace {

using namespace std::chrono;

constexpr double kDay = 86400.0;

// A sun that swings between -30 and +10 degrees once a UTC day, highest at 12:00 UTC.
class SwingingSun final : public SunModel {
 public:
  SunSight sightAt(UtcMoment moment, const Place&) const override {
    const double s = static_cast<double>(moment.time_since_epoch().count());
    const double turn = std::fmod(s, kDay) / kDay;
    SunSight sight;
    sight.elevation = -10.0 - 20.0 * std::cos(2.0 * std::numbers::pi * turn);
    sight.apparentElevation = sight.elevation;
    sight.hourAngle = turn * 360.0 - 180.0;
    return sight;
  }
  DayEvents eventsOf(const DaySpan& day, const Place& place) const override {
    return searchDayEvents(*this, day, place);
  }
  const ModelInfo& info() const override { return info_; }

  // The second of the UTC day, rising, at which the elevation reaches `level`.
  static double risingAt(double level) {
    return kDay / (2.0 * std::numbers::pi) * std::acos((-10.0 - level) / 20.0);
  }

 private:
  ModelInfo info_;
};

long long secondsOf(UtcMoment moment) {
  return moment.time_since_epoch().count();
}

TEST(EventSearch, FindsEachCrossingToTheNearestSecond) {
  const SwingingSun sun;
  const sys_seconds midnight = sys_days{2026y / March / 1};
  const DayEvents events = sun.eventsOf(DaySpan{midnight, midnight + 24h}, Place{});
  const long long start = secondsOf(midnight);

  struct Case {
    const std::optional<DayEvent>& rising;
    const std::optional<DayEvent>& setting;
    double level;
  };
  for (const Case& c : {Case{events.sunrise, events.sunset, sunriseElevation(0.0)},
                        Case{events.civilDawn, events.civilDusk, -6.0},
                        Case{events.nauticalDawn, events.nauticalDusk, -12.0},
                        Case{events.astronomicalDawn, events.astronomicalDusk, -18.0}}) {
    const double rising = SwingingSun::risingAt(c.level);
    ASSERT_EQ(c.rising->moments.size(), 1u) << c.level;
    ASSERT_EQ(c.setting->moments.size(), 1u) << c.level;
    EXPECT_EQ(secondsOf(c.rising->moments[0]) - start, std::llround(rising)) << c.level;
    EXPECT_EQ(secondsOf(c.setting->moments[0]) - start, std::llround(kDay - rising)) << c.level;
  }
  ASSERT_EQ(events.solarNoon->moments.size(), 1u);
  EXPECT_EQ(secondsOf(events.solarNoon->moments[0]) - start, 43200);
  EXPECT_NEAR(*events.noonElevation, 10.0, 1e-9);
  const double up = kDay - 2.0 * SwingingSun::risingAt(sunriseElevation(0.0));
  EXPECT_NEAR(static_cast<double>(events.dayLength->count()), up, 1.0);
}

TEST(EventSearch, AnEventNearTheStartOfALongDateHappensTwice) {
  // A 25-hour date (the clocks go back) that starts just before the sun reaches -6 degrees.
  const SwingingSun sun;
  const long long dawn = std::llround(SwingingSun::risingAt(-6.0));
  const sys_seconds start = sys_days{2026y / October / 25} + seconds{dawn - 600};
  const DayEvents events = sun.eventsOf(DaySpan{start, start + 25h}, Place{});
  ASSERT_EQ(events.civilDawn->moments.size(), 2u);
  EXPECT_EQ(events.civilDawn->moments[1] - events.civilDawn->moments[0], 24h);
  EXPECT_EQ(events.civilDusk->moments.size(), 1u);
}

TEST(EventSearch, TheSunriseIsLowerSeenFromAHeight) {
  EXPECT_DOUBLE_EQ(sunriseElevation(0.0), -0.8333);
  // 1.76 arc minutes for one metre; 100 m lowers it by 0.2933 degree.
  EXPECT_NEAR(sunriseElevation(100.0), -0.8333 - 0.29333, 1e-5);
}

// The modern sun where the season leaves events out: each missing event says why.
TEST(EventSearch, MissingEventsSayWhy) {
  const auto model = spa::makeModernModel(ModelSettings{});
  struct Case {
    const char* what;
    double latitude;
    sys_days date;
    const char* sun;       // sunrise and sunset, or "" when they happen
    const char* civil;     // civil dawn and dusk
    const char* nautical;  // nautical dawn and dusk
    const char* astronomical;
  };
  const Case cases[] = {
      {"midnight sun", 78.0, 2026y / June / 21, "polar day", "polar day", "polar day", "polar day"},
      {"polar night", 78.0, 2026y / December / 21, "polar night", "polar night", "", ""},
      {"white night", 65.0, 2026y / June / 21, "", "no civil night", "no nautical night",
       "no astronomical night"},
      {"southern winter", -78.0, 2026y / June / 21, "polar night", "polar night", "", ""},
  };
  for (const Case& c : cases) {
    // Central European time, as at Svalbard's 15.6 E.
    const sys_seconds start = sys_seconds{c.date} - 1h;
    const DayEvents events =
        model->eventsOf(DaySpan{start, start + 24h}, Place{c.latitude, 15.6, 0.0});
    const auto expect = [&](const std::optional<DayEvent>& event, const char* absence,
                            const char* name) {
      ASSERT_TRUE(event.has_value()) << c.what << " " << name;
      EXPECT_EQ(event->absence, absence) << c.what << " " << name;
      EXPECT_EQ(event->moments.empty(), *absence != '\0') << c.what << " " << name;
    };
    expect(events.sunrise, c.sun, "sunrise");
    expect(events.sunset, c.sun, "sunset");
    expect(events.civilDawn, c.civil, "civil dawn");
    expect(events.civilDusk, c.civil, "civil dusk");
    expect(events.nauticalDawn, c.nautical, "nautical dawn");
    expect(events.nauticalDusk, c.nautical, "nautical dusk");
    expect(events.astronomicalDawn, c.astronomical, "astronomical dawn");
    expect(events.astronomicalDusk, c.astronomical, "astronomical dusk");
    // The sun crosses the meridian every date, seen or not.
    EXPECT_EQ(events.solarNoon->moments.size(), 1u) << c.what;
  }
}

TEST(EventSearch, TheDayLengthIsTheTimeBetweenSunriseAndSunset) {
  const auto model = spa::makeModernModel(ModelSettings{});
  const Place place{40.0, -75.0, 0.0};
  const sys_seconds start = sys_days{2026y / January / 1} + 5h;
  const DayEvents events = model->eventsOf(DaySpan{start, start + 24h}, place);
  ASSERT_EQ(events.sunrise->moments.size(), 1u);
  ASSERT_EQ(events.sunset->moments.size(), 1u);
  EXPECT_EQ(*events.dayLength, events.sunset->moments[0] - events.sunrise->moments[0]);
  // In order through the date.
  EXPECT_LT(events.astronomicalDawn->moments[0], events.nauticalDawn->moments[0]);
  EXPECT_LT(events.nauticalDawn->moments[0], events.civilDawn->moments[0]);
  EXPECT_LT(events.civilDawn->moments[0], events.sunrise->moments[0]);
  EXPECT_LT(events.sunrise->moments[0], events.solarNoon->moments[0]);
  EXPECT_LT(events.solarNoon->moments[0], events.sunset->moments[0]);
  EXPECT_LT(events.sunset->moments[0], events.civilDusk->moments[0]);

  const auto lengthAt = [&](double latitude, sys_days date) {
    const sys_seconds midnight = sys_seconds{date} - 1h;
    return *model->eventsOf(DaySpan{midnight, midnight + 24h}, Place{latitude, 15.6, 0.0})
                .dayLength;
  };
  EXPECT_EQ(lengthAt(78.0, 2026y / June / 21), 24h);
  EXPECT_EQ(lengthAt(78.0, 2026y / December / 21), 0s);
}

TEST(EventSearch, AnEventTheDateMissesIsNotOnThisDate) {
  // Tromsø, 16 May 2026 (CEST): the sun rises at 01:31 and sets only after midnight.
  const auto model = spa::makeModernModel(ModelSettings{});
  const sys_seconds start = sys_seconds{sys_days{2026y / May / 16}} - 2h;
  const DayEvents events = model->eventsOf(DaySpan{start, start + 24h}, Place{69.65, 18.96, 0.0});
  EXPECT_EQ(events.sunrise->moments.size(), 1u);
  EXPECT_TRUE(events.sunset->moments.empty());
  EXPECT_EQ(events.sunset->absence, "no sunset on this date");
}

}  // namespace
}  // namespace heliotab::almanac
