// Fixed clocks: the readings and the day spans they give.
#include <gtest/gtest.h>

#include "zones/time_zone.hpp"

namespace heliotab::zones {
namespace {

TEST(FixedZone, ReadsEveryMomentOnceAndSpansWholeDays) {
  using namespace std::chrono;
  const auto zone = fixedZone("GMT-5", hours{-5});
  const UtcMoment noonUtc = sys_days{2026y / December / 25} + hours{12};
  EXPECT_EQ(localOf(*zone, noonUtc).time_since_epoch(),
            (sys_days{2026y / December / 25} + hours{7}).time_since_epoch());
  const almanac::DaySpan span = daySpanOf(*zone, calendar::CivilDate{2026, 12, 25});
  EXPECT_EQ(span.start, sys_days{2026y / December / 25} + hours{5});
  EXPECT_EQ(span.end - span.start, hours{24});
}

}  // namespace
}  // namespace heliotab::zones
