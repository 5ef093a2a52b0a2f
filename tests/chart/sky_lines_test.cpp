// The moments a chart's lines are taken at: the rows' moments through a clock change and from
// a skipped hour, the hour lines' moments, and the moments of apparent solar time.
#include "chart/sky_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "almanac/event_search.hpp"
#include "suns/model_choice.hpp"

namespace heliotab::chart {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

UtcMoment utc(const calendar::CivilDate& date, int hour, int minute = 0) {
  return UtcMoment{std::chrono::days{calendar::daysFromCivil(date)} + hours{hour} +
                   minutes{minute}};
}

// A clock at UTC-5 that goes forward to UTC-4 at `change`, as a spring change does.
class SpringZone final : public zones::TimeZone {
 public:
  explicit SpringZone(UtcMoment change) : change_(change) {}
  const std::string& name() const override { return name_; }
  seconds offsetAt(UtcMoment moment) const override {
    return moment < change_ ? hours{-5} : hours{-4};
  }
  std::vector<UtcMoment> momentsOf(zones::LocalMoment local) const override {
    std::vector<UtcMoment> found;
    for (const hours offset : {hours{-5}, hours{-4}}) {
      const UtcMoment moment{local.time_since_epoch() - offset};
      if (offsetAt(moment) == offset) {
        found.push_back(moment);
      }
    }
    return found;
  }

 private:
  UtcMoment change_;
  std::string name_ = "Spring";
};

TEST(SkyLines, RowsStepInUtcFromTheClocksFromThroughADaylightSavingChange) {
  const calendar::CivilDate date{2026, 3, 8};
  // 02:00 local (07:00 UTC) jumps to 03:00.
  const SpringZone spring(utc(date, 7));
  const std::unique_ptr<zones::TimeZone> fixed = zones::fixedZone("GMT-5", hours{-5});
  struct Case {
    const char* what;
    const zones::TimeZone* zone;
    zones::ClockRange range;
    std::size_t rows;
    UtcMoment first;
  };
  const Case cases[] = {
      {"a whole day, 15 minutes", fixed.get(), {0, std::nullopt, 15}, 96, utc(date, 5)},
      {"an afternoon, 20 minutes", fixed.get(), {14 * 3600, 16 * 3600, 20}, 7, utc(date, 19)},
      {"a day of 23 hours", &spring, {0, std::nullopt, 60}, 23, utc(date, 5)},
      {"from the skipped hour", &spring, {9000, 5 * 3600, 30}, 5, utc(date, 7)},
  };
  for (const Case& c : cases) {
    const std::vector<UtcMoment> moments = zones::rowMomentsOf(*c.zone, date, c.range);
    ASSERT_EQ(moments.size(), c.rows) << c.what;
    EXPECT_EQ(moments.front(), c.first) << c.what;
    for (std::size_t i = 1; i < moments.size(); ++i) {
      EXPECT_EQ(moments[i] - moments[i - 1], minutes{c.range.stepMinutes}) << c.what;
    }
  }
}

TEST(SkyLines, SolarHourLinesAreTakenWhereTheHourAngleIsTheHours) {
  const std::unique_ptr<almanac::SunModel> model = almanac::make1987Model();
  const almanac::Place place{40.0, -75.0, 0.0};
  for (const calendar::CivilDate date :
       {calendar::CivilDate{1987, 2, 11}, calendar::CivilDate{1987, 11, 3}}) {
    for (const int hour : {6, 12, 17}) {
      const UtcMoment moment = solarMoment(*model, place, date, hour * 60L);
      const double hourAngle = model->sightAt(moment, place).hourAngle;
      EXPECT_NEAR(hourAngle, (hour - 12) * 15.0, 0.01) << hour;
      // Within a quarter of an hour of mean solar time: the equation of time at most.
      const UtcMoment mean = utc(date, hour) + minutes{300};
      EXPECT_LT(std::abs((moment - mean).count()), 17 * 60) << hour;
    }
  }
}

TEST(SkyLines, AnHourLineMeetsEachDateOfThe21stAtThatDatesRowOfTheHour) {
  const std::unique_ptr<almanac::SunModel> model = almanac::make1987Model();
  const std::unique_ptr<zones::TimeZone> zone = zones::fixedZone("GMT-5", hours{-5});
  const almanac::Place place{40.0, -75.0, 0.0};
  const SkyLine line = hourLine(*model, place, *zone, 2026, 9, HourClock::kCivil);
  ASSERT_EQ(line.size(), 73u);  // the next January 1st closes it
  const SkyLine june = datePath(*model, place, *zone, {2026, 6, 21}, zones::ClockRange{});
  const SkyPoint& onLine = line[5 * 6 + 4];  // June's fifth date, the 21st
  const SkyPoint& onPath = june[9 * 4];      // 09:00 of the quarter-hour rows
  EXPECT_EQ(onLine.moment, onPath.moment);
  EXPECT_EQ(onLine.clockMinutes, 9 * 60);
  EXPECT_DOUBLE_EQ(onLine.azimuth, onPath.azimuth);
}

TEST(SkyLines, HourLinesKeepStandardTimeAcrossTheClockChangeUnlessTheCivilClockIsAsked) {
  const std::unique_ptr<almanac::SunModel> model = almanac::make1987Model();
  // Ahead by an hour from March 8th, at 07:00 UTC, to the end of the year.
  const SpringZone zone(utc({2026, 3, 8}, 7));
  EXPECT_EQ(standardOffset(zone, 2026), hours{-5});
  const almanac::Place place{40.0, -75.0, 0.0};
  struct Case {
    HourClock clock;
    int winterClock;  // the clock's hour on January 21st and June 21st at the line's points
    int summerClock;
  };
  const Case cases[] = {{HourClock::kStandard, 12, 13}, {HourClock::kCivil, 12, 12}};
  for (const Case& c : cases) {
    const SkyLine line = hourLine(*model, place, zone, 2026, 12, c.clock);
    EXPECT_EQ(line[4].clockMinutes, c.winterClock * 60) << static_cast<int>(c.clock);
    EXPECT_EQ(line[5 * 6 + 4].clockMinutes, c.summerClock * 60) << static_cast<int>(c.clock);
    // Standard time's noon is 17:00 UTC all year; the civil clock's is 16:00 in summer.
    EXPECT_EQ(line[5 * 6 + 4].moment, utc({2026, 6, 21}, c.clock == HourClock::kStandard ? 17 : 16))
        << static_cast<int>(c.clock);
  }
}

TEST(SkyLines, PathsGoOnAcrossMidnightAndMeetTheirSunsetMarks) {
  const std::unique_ptr<almanac::SunModel> model = suns::makeModel(suns::ModelKind::kModern, {});
  const std::unique_ptr<zones::TimeZone> zone = zones::fixedZone("GMT+3", hours{3});
  const zones::ClockRange day{};
  // Polar day: the step from 23:45 to the next 00:00 closes the path.
  const almanac::Place north{78.0, 15.0, 0.0};
  const calendar::CivilDate june{2026, 6, 21};
  const SkyLine polar = datePath(*model, north, *zone, june, day);
  const SkyLine step = midnightStep(*model, north, *zone, june, day, polar);
  ASSERT_EQ(step.size(), 2u);
  EXPECT_EQ(step[1].moment, datePath(*model, north, *zone, {2026, 6, 22}, day).front().moment);
  // The sun is down at midnight at 40 N, and rows that stop before midnight need no step.
  const almanac::Place mid{40.0, 25.0, 0.0};
  EXPECT_TRUE(
      midnightStep(*model, mid, *zone, june, day, datePath(*model, mid, *zone, june, day)).empty());
  EXPECT_TRUE(midnightStep(*model, north, *zone, june, {0, 20 * 3600, 15}, polar).empty());

  // At 65 N the next date's sunset comes after midnight: a step reaches the sun's place then,
  // under the horizon by refraction and the sun's radius.
  const almanac::Place place{65.0, 25.0, 0.0};
  const SkyLine path = datePath(*model, place, *zone, june, day);
  const almanac::DayEvents next = eventsOnDate(*model, place, *zone, {2026, 6, 22});
  ASSERT_TRUE(next[almanac::EventKind::kSunset] &&
              !next[almanac::EventKind::kSunset]->moments.empty());
  const UtcMoment sunset = next[almanac::EventKind::kSunset]->moments.front();
  const std::vector<SkyLine> steps = eventSteps(*model, place, *zone, path, {next});
  const auto reaches = std::find_if(steps.begin(), steps.end(),
                                    [sunset](const SkyLine& s) { return s[1].moment == sunset; });
  ASSERT_NE(reaches, steps.end());
  EXPECT_EQ((*reaches)[0].moment, path.back().moment);  // from the last row, still up
  EXPECT_NEAR((*reaches)[1].elevation, almanac::sunriseElevation(0.0), 0.01);
  EXPECT_DOUBLE_EQ((*reaches)[1].azimuth, model->sightAt(sunset, place).azimuth);
  // The date's own sunrise and sunset lie between its rows, which pass those places themselves:
  // a step there would run off the path beside it.
  EXPECT_TRUE(
      eventSteps(*model, place, *zone, path, {eventsOnDate(*model, place, *zone, june)}).empty());
}

}  // namespace
}  // namespace heliotab::chart
