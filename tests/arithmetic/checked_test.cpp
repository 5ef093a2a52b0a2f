// What the formulas' stores keep, the checked division and the pass-through square root.
#include "arithmetic/checked.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace heliotab::arithmetic {
namespace {

TEST(Checked, StoresClampBeyondRangeAndFlushTinyValuesToSignedZero) {
  const Stored<float> big = storedAs<float>(-5e38);
  EXPECT_EQ(big.value, -std::numeric_limits<float>::max());
  EXPECT_TRUE(big.overflow);

  const Stored<float> tiny = storedAs<float>(-1e-40);
  EXPECT_EQ(tiny.value, 0.0f);
  EXPECT_TRUE(std::signbit(tiny.value));
  EXPECT_FALSE(tiny.overflow);

  const Stored<double> infinite = storedAs<double>(HUGE_VAL);
  EXPECT_EQ(infinite.value, std::numeric_limits<double>::max());
  EXPECT_TRUE(infinite.overflow);

  const Stored<float> plain = storedAs<float>(37.2530);
  EXPECT_EQ(plain.value, 37.2530f);
  EXPECT_FALSE(plain.overflow);
}

TEST(Checked, DivisionByAComputedZeroThrows) {
  EXPECT_EQ(divide(1.0, 4.0), 0.25);
  EXPECT_THROW(divide(1.0, 0.0), DivisionByZero);
  EXPECT_THROW(divide(0.0, -0.0), DivisionByZero);
}

TEST(Checked, SquareRootOfANegativeValueIsTheValueItself) {
  EXPECT_EQ(squareRoot(-1e-17), -1e-17);
  EXPECT_EQ(squareRoot(0.0), 0.0);
  EXPECT_EQ(squareRoot(4.0), 2.0);
}

}  // namespace
}  // namespace heliotab::arithmetic
