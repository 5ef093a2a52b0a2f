// The data formats' digit writes against printf's digits, the signs of zero, the solar time at
// the ends of the day and the ISO times on either side of an offset and across dates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "present/data_text.hpp"

namespace heliotab::present {
namespace {

std::string fixed(double value, int decimals) {
  std::string out;
  appendFixed(out, value, decimals);
  return out;
}

TEST(DataText, FixedDigitsAreThoseOfPrintfButNeverANegativeZero) {
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> angle(-400.0, 400.0);
  for (int i = 0; i < 100000; ++i) {
    // Values on and near the decimal ties as well as anywhere.
    const double value = i % 3 == 0 ? std::round(angle(random) * 2e4) / 2e4 : angle(random);
    for (int decimals : {1, 4, 6}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      std::string want = expected;
      if (want.find_first_not_of("-0.") == std::string::npos && want[0] == '-') {
        want.erase(0, 1);
      }
      ASSERT_EQ(fixed(value, decimals), want) << value << " to " << decimals;
    }
  }
  EXPECT_EQ(fixed(-0.0, 1), "0.0");
  EXPECT_EQ(fixed(-0.00004, 4), "0.0000");
  EXPECT_EQ(fixed(-0.00005001, 4), "-0.0001");
  EXPECT_THROW(fixed(std::numeric_limits<double>::quiet_NaN(), 4), NonFiniteValue);
  EXPECT_THROW(fixed(-std::numeric_limits<double>::infinity(), 4), NonFiniteValue);
}

TEST(DataText, SolarTimeStaysWithinTheDayAndNeverReadsSixty) {
  const struct {
    double hourAngle;
    const char* text;
  } cases[] = {
      {0.0, "12:00:00"},
      {-180.0, "00:00:00"},
      {180.0, "00:00:00"},
      {179.9979, "23:59:59"},
      {179.99999, "00:00:00"},
      {-179.99999, "00:00:00"},
      {15.0 / 60 * 59.999, "13:00:00"},
      {-0.0021, "11:59:59"},
  };
  for (const auto& c : cases) {
    std::string out;
    appendSolarTime(out, c.hourAngle);
    EXPECT_EQ(out, c.text) << c.hourAngle;
  }
}

TEST(DataText, IsoTimesOnEitherSideOfTheOffset) {
  using namespace std::chrono;
  const almanac::UtcMoment moment = sys_days{2026y / December / 25} + hours{2} + minutes{30};
  std::string local;
  appendIsoTime(local, moment, minutes{-300});
  EXPECT_EQ(local, "2026-12-24T21:30:00-05:00");
  std::string kathmandu;
  appendIsoTime(kathmandu, moment, minutes{345});
  EXPECT_EQ(kathmandu, "2026-12-25T08:15:00+05:45");
  std::string utc;
  appendUtcTime(utc, sys_days{1800y / January / 1} + seconds{59});
  EXPECT_EQ(utc, "1800-01-01T00:00:59Z");
}

TEST(DataText, TimesOfARunOfRowsFollowEveryChangeOfDate) {
  using namespace std::chrono;
  // Steps that cross midnight on either clock, a jump back, an offset that changes, and moments
  // before 1970: each time as the single writes give it.
  const almanac::UtcMoment start = sys_days{1969y / December / 31} + hours{20};
  std::vector<std::pair<almanac::UtcMoment, seconds>> moments;
  for (int k = 0; k < 40; ++k) {
    moments.emplace_back(start + minutes{47 * k}, k < 20 ? hours{-5} : hours{-4});
  }
  moments.emplace_back(start - days{3}, hours{13});
  moments.emplace_back(start + days{400}, minutes{345});
  moments.emplace_back(start, seconds{-(44 * 60 + 30)});
  IsoTimes times;
  for (const auto& [moment, offset] : moments) {
    std::string run;
    times.appendTime(run, moment, offset);
    run += ' ';
    times.appendUtc(run, moment);
    std::string single;
    appendIsoTime(single, moment, offset);
    single += ' ';
    appendUtcTime(single, moment);
    ASSERT_EQ(run, single);
  }
}

}  // namespace
}  // namespace heliotab::present
