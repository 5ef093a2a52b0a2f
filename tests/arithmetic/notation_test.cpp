// DD.MMSS and H.MMSS conversions, both truncating, with binary32 entries widened.
#include "arithmetic/notation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace heliotab::arithmetic {
namespace {

TEST(Notation, DdmmssToDecimalTruncatesToFourDecimals) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {12.5, 12.8333},
      {-12.5, -12.8333},
      {37.25, 37.4166},
      {89.5959, 89.9931},
      {7.0, 7.0},
      {0.0, 0.0},
      // Entries held as binary32 and widened: the binary32 rounding shows.
      {static_cast<double>(37.2530f), 37.4216},
      {static_cast<double>(10.30f), 10.5},
      {static_cast<double>(10.45f), 10.7499},
      {static_cast<double>(51.30f), 51.4999},
      {static_cast<double>(-33.5200f), -33.8666},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ddmmssToDecimal(c.in), c.out, 1e-9) << c.in;
  }
}

TEST(Notation, DecimalToDdmmssWritesTrueSecondsTruncated) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {{10.0625, 10.0345}, {-10.0625, -10.0345}, {1.75, 1.45},
                        {23.75, 23.45},     {0.999, 0.5956},      {6.0, 6.0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(decimalToDdmmss(c.in), c.out, 1e-9) << c.in;
  }
}

TEST(Notation, RoundTripIsNotTheIdentity) {
  EXPECT_NEAR(decimalToDdmmss(ddmmssToDecimal(static_cast<double>(37.2530f))), 37.2517, 1e-9);
}

TEST(Notation, TruncationToSixteenBitsWraps) {
  EXPECT_EQ(truncateToInt16(-7.9), -7);
  EXPECT_EQ(truncateToInt16(65543.5), 7);
  EXPECT_EQ(truncateToInt16(32768.0), -32768);
}

// The truncation as the remainder of the whole number modulo 65536, taken in binary64.
std::int16_t referenceTruncation(double value) {
  if (!std::isfinite(value)) {
    return 0;
  }
  const double wrapped = std::fmod(std::trunc(value), 65536.0);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::int32_t>(wrapped)));
}

TEST(Notation, TruncationAgreesWithTheRemainderAtEveryEdge) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                32767.999,
                                -32768.999,
                                65535.5,
                                -65536.5,
                                2147483647.75,
                                -2147483648.0,
                                -2147483648.5,
                                2147483648.0,
                                -2147483649.0,
                                4294967296.0 + 7,
                                0x1p52 + 0.5,
                                0x1p53 + 2,
                                0x1p63,
                                0x1p63 + 0x1p11,
                                -0x1p67 - 0x1p15,
                                0x1p70,
                                1e300,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  for (int k = -40; k <= 40; ++k) {
    const double edge = k * 32768.0;
    values.insert(values.end(), {edge, std::nextafter(edge, -1e9), std::nextafter(edge, 1e9)});
  }
  std::mt19937_64 random(16);
  std::uniform_real_distribution<double> exponent(-4.0, 80.0);
  for (int i = 0; i < 100000; ++i) {
    values.push_back(std::pow(2.0, exponent(random)) * (random() % 2 ? 1 : -1));
  }
  for (const double value : values) {
    ASSERT_EQ(truncateToInt16(value), referenceTruncation(value)) << value;
  }
}

}  // namespace
}  // namespace heliotab::arithmetic
