// The program's own readers of zone files and POSIX rules against the zone library, on the
// system's tzdata: the same offset at moments spread over 1900 to 2037, for zones with odd
// histories; the rules' own years beyond the files' last change; damaged files refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "zones/posix_rule.hpp"
#include "zones/zone_database.hpp"
#include "zones/zone_file.hpp"

namespace heliotab::zones {
namespace {

using namespace std::chrono;

std::string zoneFileBytes(const std::string& name) {
  std::ifstream in("/usr/share/zoneinfo/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

UtcMoment at(int year, int month, int day) {
  return UtcMoment{days{calendar::daysFromCivil({year, month, day})}};
}

// Every 6 h 17 min from `from` to `to`: the same offset from both.
void expectSameOffsets(const TimeZone& ours, const TimeZone& theirs, UtcMoment from, UtcMoment to,
                       const std::string& what) {
  int differ = 0;
  for (UtcMoment t = from; t < to && differ < 3; t += minutes{6 * 60 + 17}) {
    if (ours.offsetAt(t) != theirs.offsetAt(t)) {
      ++differ;
      ADD_FAILURE() << what << " at " << t.time_since_epoch().count() << ": "
                    << ours.offsetAt(t).count() << " for " << theirs.offsetAt(t).count();
    }
  }
}

TEST(ZoneFile, KeepsTheZoneLibrarysOffsets) {
  for (const char* name : {"Europe/London", "America/New_York", "Australia/Lord_Howe",
                           "Asia/Kathmandu", "Pacific/Apia", "America/Sao_Paulo",
                           "Africa/Casablanca", "Antarctica/Troll", "Etc/GMT+5"}) {
    std::string error;
    const auto theirs = databaseZone(name, error);
    if (!theirs) {
      GTEST_SKIP() << "no time-zone database: " << error;
    }
    const auto ours = zoneFromFile(name, zoneFileBytes(name));
    ASSERT_TRUE(ours) << name;
    expectSameOffsets(*ours, *theirs, at(1900, 1, 1), at(2037, 12, 1), name);
  }
}

// The United States' and Sydney's rules give their zones' offsets since the rules began; a
// file's footer carries New York's clock past 2037.
TEST(PosixRule, KeepsTheZonesItsRulesDescribe) {
  struct Case {
    const char* rule;
    const char* zone;
    int fromYear;
  };
  for (const Case& c : {Case{"EST5EDT,M3.2.0,M11.1.0", "America/New_York", 2008},
                        Case{"AEST-10AEDT,M10.1.0,M4.1.0/3", "Australia/Sydney", 2009},
                        Case{"<+0545>-5:45", "Asia/Kathmandu", 1987},
                        Case{"NZST-12NZDT,M9.5.0,M4.1.0/3", "Pacific/Auckland", 2008}}) {
    std::string error;
    const auto theirs = databaseZone(c.zone, error);
    if (!theirs) {
      GTEST_SKIP() << "no time-zone database: " << error;
    }
    const auto rule = parsePosixRule(c.rule);
    ASSERT_TRUE(rule) << c.rule;
    expectSameOffsets(*ruleZone(c.rule, *rule), *theirs, at(c.fromYear, 1, 1), at(2037, 12, 1),
                      c.rule);
  }
  // Beyond the file's last change (2037), its footer's rule keeps daylight saving time, read
  // alike through the zone library and without it.
  std::string error;
  const auto library = databaseZone("America/New_York", error);
  const auto newYork = zoneFromFile("America/New_York", zoneFileBytes("America/New_York"));
  ASSERT_TRUE(newYork && library);
  for (const TimeZone* zone : {newYork.get(), library.get()}) {
    EXPECT_EQ(zone->offsetAt(at(2150, 7, 4)), hours{-4});
    EXPECT_EQ(zone->offsetAt(at(2150, 1, 4)), hours{-5});
    EXPECT_EQ(
        zone->momentsOf(LocalMoment{days{calendar::daysFromCivil({2150, 11, 1})} + minutes{90}})
            .size(),
        2u);
  }
}

TEST(ZoneFile, RefusesWhatIsNoZoneFile) {
  const std::string london = zoneFileBytes("Europe/London");
  ASSERT_FALSE(london.empty());
  for (const std::size_t keep :
       {std::size_t{0}, std::size_t{4}, std::size_t{44}, london.size() / 2}) {
    EXPECT_FALSE(zoneFromFile("cut", london.substr(0, keep))) << keep;
  }
  std::string wrong = london;
  wrong[0] = 'X';
  EXPECT_FALSE(zoneFromFile("magic", wrong));
  EXPECT_FALSE(zoneFromFile("text", std::string(4096, 'A')));
}

}  // namespace
}  // namespace heliotab::zones
