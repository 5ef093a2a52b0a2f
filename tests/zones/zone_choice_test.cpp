// The zones --tz names, as one table: the length of a date, the offsets it starts and ends
// with, and how often a clock reading occurs on it (twice in a repeated hour, never in a skipped
// one). The database's zones need the zone library; a build without it refuses their names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "zones/zone_choice.hpp"
#include "zones/zone_database.hpp"

namespace heliotab::zones {
namespace {

using namespace std::chrono;

struct ZoneCase {
  const char* name;
  calendar::CivilDate date;
  minutes length;
  minutes startOffset, endOffset;
  int clockMinute;       // a reading on the date, in minutes after midnight
  std::size_t readings;  // how many moments it names
  bool database;         // a zone of the time-zone database
};

TEST(ZoneChoice, DaysOffsetsAndReadingsOfEachZone) {
  const ZoneCase cases[] = {
      // London's spring and autumn changes in 2026, at 01:00 UTC.
      {"Europe/London", {2026, 3, 29}, hours{23}, hours{0}, hours{1}, 90, 0, true},
      {"Europe/London", {2026, 10, 25}, hours{25}, hours{1}, hours{0}, 90, 2, true},
      {"America/New_York", {2026, 12, 25}, hours{24}, hours{-5}, hours{-5}, 7 * 60, 1, true},
      {"America/New_York", {2026, 3, 8}, hours{23}, hours{-5}, hours{-4}, 150, 0, true},
      // Lord Howe moves its clock by half an hour.
      {"Australia/Lord_Howe",
       {2026, 4, 5},
       minutes{24 * 60 + 30},
       minutes{660},
       minutes{630},
       105,
       2,
       true},
      {"Asia/Kathmandu", {2026, 12, 25}, hours{24}, minutes{345}, minutes{345}, 0, 1, true},
      {"UTC", {2026, 3, 29}, hours{24}, hours{0}, hours{0}, 90, 1, false},
      {"+05:45", {1800, 1, 1}, hours{24}, minutes{345}, minutes{345}, 90, 1, false},
      {"-03:00", {2199, 12, 31}, hours{24}, hours{-3}, hours{-3}, 90, 1, false},
      // The page's rule at 75 degrees west.
      {"page", {1987, 6, 21}, hours{24}, hours{-5}, hours{-5}, 90, 1, false},
  };
  for (const ZoneCase& c : cases) {
    const ZoneChoice choice = chooseZone(c.name, {0.0, -75.0, ""});
    if (c.database && !choice.zone) {
      EXPECT_NE(choice.error.find("no time-zone database"), std::string::npos) << choice.error;
      continue;
    }
    ASSERT_TRUE(choice.zone) << c.name << ": " << choice.error;
    const TimeZone& zone = *choice.zone;
    const almanac::DaySpan span = daySpanOf(zone, c.date);
    EXPECT_EQ(span.end - span.start, c.length) << c.name;
    EXPECT_EQ(zone.offsetAt(span.start), c.startOffset) << c.name;
    EXPECT_EQ(zone.offsetAt(span.end - seconds{1}), c.endOffset) << c.name;
    EXPECT_EQ(dateAt(zone, span.start), c.date) << c.name;
    const LocalMoment reading{days{calendar::daysFromCivil(c.date)} + minutes{c.clockMinute}};
    const auto moments = zone.momentsOf(reading);
    EXPECT_EQ(moments.size(), c.readings) << c.name;
    for (const UtcMoment moment : moments) {
      EXPECT_EQ(localOf(zone, moment), reading) << c.name;
    }
  }
}

TEST(ZoneChoice, NamesThatAreNoZone) {
  for (const char* name : {"Mars/Olympus_Mons", "+14:01", "+5:45", "-03:60", "", "utc"}) {
    const ZoneChoice choice = chooseZone(name, {});
    EXPECT_FALSE(choice.zone) << name;
    EXPECT_FALSE(choice.error.empty()) << name;
  }
}

// The place's own zone: the named place's where --place gave one, else the boundaries'.
TEST(ZoneChoice, PlaceTakesTheNamedPlacesZoneElseTheBoundaries) {
  const ZoneChoice named = chooseZone("place", {45.5152, -122.6784, "America/Los_Angeles"});
  if (!named.zone) {
    GTEST_SKIP() << named.error;
  }
  EXPECT_EQ(named.zone->name(), "America/Los_Angeles");
  EXPECT_EQ(zoneSourceText(named.source, named.detail), "(from the place)");
  const ZoneChoice bare = chooseZone("place", {45.5152, -122.6784, ""});
  if (bare.zone) {  // the zone grid is found beside the program only
    EXPECT_EQ(bare.zone->name(), "America/Los_Angeles");
    EXPECT_EQ(zoneSourceText(bare.source, bare.detail), "(from the zone boundaries)");
  } else {
    EXPECT_NE(bare.error.find("zone_grid.bin cannot be read"), std::string::npos) << bare.error;
  }
}

// The TZ variable set for one test, and restored after it.
class TzScope {
 public:
  explicit TzScope(const char* value) {
    const char* saved = std::getenv("TZ");
    had_ = saved != nullptr;
    kept_ = had_ ? saved : "";
    ::setenv("TZ", value, 1);
    ::tzset();
  }
  ~TzScope() {
    if (had_) {
      ::setenv("TZ", kept_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  bool had_ = false;
  std::string kept_;
};

// A TZ that names no clock the system can read is no zone, never UTC under its name; the
// error names TZ and keeps the value whole for the caller to quote.
TEST(ZoneChoice, LocalRefusesATzThatNamesNoClock) {
  if (!databaseBuilt()) {
    GTEST_SKIP() << "this build has no time-zone database";
  }
  const std::string longName(10240, 'A');
  for (const char* value :
       {"Europe/Lndon", "Mars/Base", ":/etc/passwd", "/dev/zero", "/proc/self/environ",
        longName.c_str(), "\xff\xfe", "UTC+25", "/usr/share/zoneinfo", "../../etc/passwd"}) {
    TzScope tz(value);
    const ZoneChoice choice = chooseZone("local", {});
    EXPECT_FALSE(choice.zone) << value;
    EXPECT_EQ(choice.subject, "TZ") << value;
    EXPECT_EQ(choice.value, value) << value;
  }
}

// What the C library reads, the local clock reads too, saying it came from TZ.
TEST(ZoneChoice, LocalReadsEveryFormOfTz) {
  if (!databaseBuilt()) {
    GTEST_SKIP() << "this build has no time-zone database";
  }
  struct Case {
    const char* value;
    const char* name;
    minutes julyOffset;
  };
  const Case cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", "EST5EDT,M3.2.0,M11.1.0", hours{-4}},
      {"UTC-14", "UTC-14", hours{14}},
      {"", "UTC", hours{0}},
      {"/usr/share/zoneinfo/Asia/Kathmandu", "Asia/Kathmandu", minutes{345}},
      {":Australia/Lord_Howe", "Australia/Lord_Howe", hours{10} + minutes{30}},
  };
  for (const Case& c : cases) {
    TzScope tz(c.value);
    const ZoneChoice choice = chooseZone("local", {});
    ASSERT_TRUE(choice.zone) << c.value << ": " << choice.error;
    EXPECT_EQ(choice.zone->name(), c.name);
    EXPECT_EQ(zoneSourceText(choice.source, choice.detail), "(local: TZ)");
    const UtcMoment july{days{calendar::daysFromCivil({2026, 7, 4})}};
    EXPECT_EQ(choice.zone->offsetAt(july), c.julyOffset) << c.value;
  }
}

// The system's clock follows the TZ variable, whatever zone it names.
TEST(ZoneChoice, LocalFollowsTheTzVariable) {
  const char* saved = std::getenv("TZ");
  const std::string kept = saved != nullptr ? saved : "";
  ::setenv("TZ", "America/New_York", 1);
  const ZoneChoice choice = chooseZone("local", {});
  ASSERT_TRUE(choice.zone);
  EXPECT_EQ(choice.zone->name(), "America/New_York");
  const almanac::DaySpan span = daySpanOf(*choice.zone, {2026, 11, 1});
  EXPECT_EQ(span.end - span.start, hours{25});
  EXPECT_EQ(choice.zone
                ->momentsOf(LocalMoment{days{calendar::daysFromCivil({2026, 11, 1})} + minutes{90}})
                .size(),
            2u);
  if (saved != nullptr) {
    ::setenv("TZ", kept.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

}  // namespace
}  // namespace heliotab::zones
