// ΔT from the polynomial fit against the values measured or reconstructed for the start of
// several years (NASA's eclipse pages, Table 2 of their ΔT history), and the joins of its pieces.
#include "spa/delta_t.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace heliotab::spa {
namespace {

using namespace std::chrono;

TEST(DeltaT, FollowsTheMeasuredValuesToASecond) {
  struct Case {
    double year;
    double seconds;
  };
  for (const Case& c : {Case{1800.0, 13.7}, Case{1850.0, 7.1}, Case{1900.0, -2.7},
                        Case{1950.0, 29.1}, Case{2000.0, 63.8}}) {
    EXPECT_NEAR(deltaTSeconds(c.year), c.seconds, 1.0) << c.year;
  }
}

TEST(DeltaT, ThePiecesJoinWithoutASecondsJump) {
  for (const double join :
       {1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
    EXPECT_NEAR(deltaTSeconds(join - 1e-9), deltaTSeconds(join), 1.0) << join;
  }
}

TEST(DeltaT, AtAMomentTakesTheMiddleOfItsMonth) {
  EXPECT_DOUBLE_EQ(deltaTSecondsAt(sys_days{2003y / October / 17} + 19h),
                   deltaTSeconds(2003.0 + 9.5 / 12.0));
  EXPECT_DOUBLE_EQ(deltaTSecondsAt(sys_days{1800y / January / 1}),
                   deltaTSeconds(1800.0 + 0.5 / 12.0));
}

}  // namespace
}  // namespace heliotab::spa
