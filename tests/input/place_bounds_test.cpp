// The bounds as the table command's messages quote them.
#include "input/place_bounds.hpp"

#include <gtest/gtest.h>

namespace heliotab::input {
namespace {

TEST(PlaceBounds, AreQuotedAsTheShortestDecimalOfTheirValue) {
  EXPECT_EQ(boundText(kLatitudeQuestionRange.lowest), "-89.999999");
  EXPECT_EQ(boundText(kLongitudeQuestionRange.highest), "179.9999");
  EXPECT_EQ(boundText(-kLongitudeQuestionRange.lowest), "179.999999");
  EXPECT_EQ(boundText(kLatitudeDegreesLimit), "90");
  EXPECT_EQ(boundText(-kLongitudeDegreesLimit), "-180");
}

}  // namespace
}  // namespace heliotab::input
