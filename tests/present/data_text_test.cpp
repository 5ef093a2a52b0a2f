// The data formats' digit writes against printf's digits, the signs of zero, the solar time at
// the ends of the day and the ISO times on either side of an offset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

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

}  // namespace
}  // namespace heliotab::present
