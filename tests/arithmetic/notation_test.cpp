// DD.MMSS and H.MMSS conversions, both truncating, with binary32 entries widened.
#include "arithmetic/notation.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace heliotab::arithmetic
