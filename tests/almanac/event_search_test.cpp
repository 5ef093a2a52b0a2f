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
  DayEvents eventsOf(const DaySpan& day, const Place& place,
                     std::span<const double> angles) const override {
    return searchDayEvents(*this, day, place, angles);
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

// Every kind of the event table, and two further levels, each crossed where the closed form
// says, the way the table says: a level moved in the table, or a kind crossing the wrong way,
// fails here.
TEST(EventSearch, FindsEachKindOfTheTableToTheNearestSecond) {
  const SwingingSun sun;
  const sys_seconds midnight = sys_days{2026y / March / 1};
  const double angles[] = {5.0, -25.0};
  const DayEvents events = sun.eventsOf(DaySpan{midnight, midnight + 24h}, Place{}, angles);
  const long long start = secondsOf(midnight);

  // The levels photographers and almanacs use, written out here rather than read back.
  struct Expected {
    EventKind kind;
    double level;  // NAN for a transit or antitransit
    double second;
  };
  const auto rising = [](double level) { return SwingingSun::risingAt(level); };
  const auto setting = [](double level) { return kDay - SwingingSun::risingAt(level); };
  const double horizon = sunriseElevation(0.0);
  const Expected expected[] = {
      {EventKind::kAstronomicalDawn, -18.0, rising(-18.0)},
      {EventKind::kNauticalDawn, -12.0, rising(-12.0)},
      {EventKind::kCivilDawn, -6.0, rising(-6.0)},
      {EventKind::kBlueHourMorningStart, -6.0, rising(-6.0)},
      {EventKind::kBlueHourMorningEnd, -4.0, rising(-4.0)},
      {EventKind::kGoldenHourMorningStart, -4.0, rising(-4.0)},
      {EventKind::kSunrise, horizon, rising(horizon)},
      {EventKind::kGoldenHourMorningEnd, 6.0, rising(6.0)},
      {EventKind::kSolarNoon, NAN, 43200.0},
      {EventKind::kGoldenHourEveningStart, 6.0, setting(6.0)},
      {EventKind::kSunset, horizon, setting(horizon)},
      {EventKind::kGoldenHourEveningEnd, -4.0, setting(-4.0)},
      {EventKind::kBlueHourEveningStart, -4.0, setting(-4.0)},
      {EventKind::kBlueHourEveningEnd, -6.0, setting(-6.0)},
      {EventKind::kCivilDusk, -6.0, setting(-6.0)},
      {EventKind::kNauticalDusk, -12.0, setting(-12.0)},
      {EventKind::kAstronomicalDusk, -18.0, setting(-18.0)},
      {EventKind::kSolarMidnight, NAN, 0.0},
  };
  ASSERT_EQ(std::size(expected), eventKinds().size());
  for (const Expected& e : expected) {
    const EventKindRow& row = eventKindRow(e.kind);
    const std::optional<DayEvent>& event = events[e.kind];
    ASSERT_TRUE(event.has_value()) << row.key;
    ASSERT_EQ(event->moments.size(), 1u) << row.key;
    EXPECT_EQ(secondsOf(event->moments[0]) - start, std::llround(e.second)) << row.key;
    if (!std::isnan(e.level)) {
      EXPECT_EQ(levelOf(row, 0.0), e.level) << row.key;
      EXPECT_EQ(event->elevations[0], e.level) << row.key;
    }
  }
  EXPECT_NEAR(events[EventKind::kSolarNoon]->elevations[0], 10.0, 1e-9);
  EXPECT_NEAR(events[EventKind::kSolarMidnight]->elevations[0], -30.0, 1e-9);
  const double up = kDay - 2.0 * SwingingSun::risingAt(horizon);
  EXPECT_NEAR(static_cast<double>(events.dayLength->count()), up, 1.0);

  ASSERT_EQ(events.angles.size(), 2u);
  for (const AngleEvents& angle : events.angles) {
    EXPECT_EQ(secondsOf(angle.rising.moments.at(0)) - start, std::llround(rising(angle.level)))
        << angle.level;
    EXPECT_EQ(secondsOf(angle.setting.moments.at(0)) - start, std::llround(setting(angle.level)))
        << angle.level;
  }
}

// Each key names one kind, and each kind's row is its own.
TEST(EventSearch, EachKindHasOneRowAndOneKey) {
  for (const EventKindRow& row : eventKinds()) {
    EXPECT_EQ(&eventKindRow(row.kind), &row) << row.key;
    EXPECT_EQ(findEventKind(row.key), &row) << row.key;
  }
  EXPECT_EQ(findEventKind("golden_hour"), nullptr);
}

TEST(EventSearch, AnEventNearTheStartOfALongDateHappensTwice) {
  // A 25-hour date (the clocks go back) that starts just before the sun reaches -6 degrees.
  const SwingingSun sun;
  const long long dawn = std::llround(SwingingSun::risingAt(-6.0));
  const sys_seconds start = sys_days{2026y / October / 25} + seconds{dawn - 600};
  const DayEvents events = sun.eventsOf(DaySpan{start, start + 25h}, Place{}, {});
  const std::optional<DayEvent>& civil = events[EventKind::kCivilDawn];
  ASSERT_EQ(civil->moments.size(), 2u);
  EXPECT_EQ(civil->moments[1] - civil->moments[0], 24h);
  EXPECT_EQ(events[EventKind::kCivilDusk]->moments.size(), 1u);
}

TEST(EventSearch, TheSunriseIsLowerSeenFromAHeight) {
  EXPECT_DOUBLE_EQ(sunriseElevation(0.0), -0.8333);
  // 1.76 arc minutes for one metre; 100 m lowers it by 0.2933 degree.
  EXPECT_NEAR(sunriseElevation(100.0), -0.8333 - 0.29333, 1e-5);
}

// The modern sun where the season leaves events out: each missing event says why, with its
// code and its words.
TEST(EventSearch, MissingEventsSayWhy) {
  const auto model = spa::makeModernModel(ModelSettings{});
  using enum Absence;
  struct Case {
    const char* what;
    double latitude;
    sys_days date;
    Absence sun;  // sunrise and sunset, kNone when they happen
    Absence civil;
    Absence nautical;
    Absence astronomical;
    Absence golden;  // the golden hour's upper end, +6 degrees
    Absence blue;    // the blue hour's lower end, -6 degrees
  };
  const Case cases[] = {
      {"midnight sun", 78.0, 2026y / June / 21, kPolarDay, kPolarDay, kPolarDay, kPolarDay,
       kPolarDay, kPolarDay},
      {"polar night", 78.0, 2026y / December / 21, kPolarNight, kPolarNight, kNone, kNone,
       kPolarNight, kPolarNight},
      {"white night", 65.0, 2026y / June / 21, kNone, kNoNightAtLevel, kNoNightAtLevel,
       kNoNightAtLevel, kNone, kNoNightAtLevel},
      {"low winter sun", 64.0, 2026y / December / 21, kNone, kNone, kNone, kNone, kNoDayAtLevel,
       kNone},
      {"southern winter", -78.0, 2026y / June / 21, kPolarNight, kPolarNight, kNone, kNone,
       kPolarNight, kPolarNight},
  };
  for (const Case& c : cases) {
    // Central European time, as at Svalbard's 15.6 E.
    const sys_seconds start = sys_seconds{c.date} - 1h;
    const DayEvents events =
        model->eventsOf(DaySpan{start, start + 24h}, Place{c.latitude, 15.6, 0.0}, {});
    const auto expect = [&](EventKind kind, Absence absence) {
      const std::optional<DayEvent>& event = events[kind];
      const std::string_view key = eventKindRow(kind).key;
      ASSERT_TRUE(event.has_value()) << c.what << " " << key;
      EXPECT_EQ(event->absence, absence) << c.what << " " << key;
      EXPECT_EQ(event->moments.empty(), absence != kNone) << c.what << " " << key;
    };
    for (const EventKind kind : {EventKind::kSunrise, EventKind::kSunset}) {
      expect(kind, c.sun);
    }
    expect(EventKind::kCivilDawn, c.civil);
    expect(EventKind::kCivilDusk, c.civil);
    expect(EventKind::kNauticalDawn, c.nautical);
    expect(EventKind::kNauticalDusk, c.nautical);
    expect(EventKind::kAstronomicalDawn, c.astronomical);
    expect(EventKind::kAstronomicalDusk, c.astronomical);
    expect(EventKind::kGoldenHourMorningEnd, c.golden);
    expect(EventKind::kGoldenHourEveningStart, c.golden);
    expect(EventKind::kBlueHourMorningStart, c.blue);
    expect(EventKind::kBlueHourEveningEnd, c.blue);
    // The sun crosses the meridian every date, seen or not.
    EXPECT_EQ(events[EventKind::kSolarNoon]->moments.size(), 1u) << c.what;
    EXPECT_EQ(events[EventKind::kSolarMidnight]->moments.size(), 1u) << c.what;
  }
}

// The words of each reason, as text and the chart give them.
TEST(EventSearch, EachAbsenceHasItsCodeAndWords) {
  const EventKindRow& civil = eventKindRow(EventKind::kCivilDawn);
  const EventKindRow& golden = eventKindRow(EventKind::kGoldenHourMorningEnd);
  const EventKindRow& sunset = eventKindRow(EventKind::kSunset);
  using enum Absence;
  struct Case {
    Absence absence;
    const EventKindRow& row;
    const char* code;
    const char* words;
  };
  const Case cases[] = {
      {kPolarDay, sunset, "polar_day", "polar day"},
      {kPolarNight, sunset, "polar_night", "polar night"},
      {kNoNightAtLevel, civil, "no_night_at_level", "no civil night"},
      {kNoNightAtLevel, eventKindRow(EventKind::kBlueHourMorningEnd), "no_night_at_level",
       "sun above -4 degrees all date"},
      {kNoDayAtLevel, golden, "no_day_at_level", "sun below 6 degrees all date"},
      {kNotThisDate, sunset, "not_this_date", "no sunset on this date"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(absenceCode(c.absence), c.code);
    EXPECT_EQ(absenceWords(c.absence, c.row, levelOf(c.row, 0.0)), c.words) << c.code;
  }
  EXPECT_EQ(absences().size(), std::size(cases) - 1);
}

TEST(EventSearch, TheDayLengthIsTheTimeBetweenSunriseAndSunset) {
  const auto model = spa::makeModernModel(ModelSettings{});
  const Place place{40.0, -75.0, 0.0};
  const sys_seconds start = sys_days{2026y / January / 1} + 5h;
  const DayEvents events = model->eventsOf(DaySpan{start, start + 24h}, place, {});
  const auto at = [&events](EventKind kind) { return events[kind]->moments.at(0); };
  EXPECT_EQ(*events.dayLength, at(EventKind::kSunset) - at(EventKind::kSunrise));
  // The table's kinds in order through the date, solar midnight (early in the date at 75 W in
  // UTC-5) aside.
  for (std::size_t k = 0; k + 2 < eventKinds().size(); ++k) {
    EXPECT_LE(at(eventKinds()[k].kind), at(eventKinds()[k + 1].kind)) << eventKinds()[k].key;
  }

  const auto lengthAt = [&](double latitude, sys_days date) {
    const sys_seconds midnight = sys_seconds{date} - 1h;
    return *model->eventsOf(DaySpan{midnight, midnight + 24h}, Place{latitude, 15.6, 0.0}, {})
                .dayLength;
  };
  EXPECT_EQ(lengthAt(78.0, 2026y / June / 21), 24h);
  EXPECT_EQ(lengthAt(78.0, 2026y / December / 21), 0s);
}

TEST(EventSearch, AnEventTheDateMissesIsNotOnThisDate) {
  // Tromsø, 16 May 2026 (CEST): the sun rises at 01:31 and sets only after midnight.
  const auto model = spa::makeModernModel(ModelSettings{});
  const sys_seconds start = sys_seconds{sys_days{2026y / May / 16}} - 2h;
  const DayEvents events =
      model->eventsOf(DaySpan{start, start + 24h}, Place{69.65, 18.96, 0.0}, {});
  EXPECT_EQ(events[EventKind::kSunrise]->moments.size(), 1u);
  EXPECT_TRUE(events[EventKind::kSunset]->moments.empty());
  EXPECT_EQ(events[EventKind::kSunset]->absence, Absence::kNotThisDate);
}

}  // namespace
}  // namespace heliotab::almanac
