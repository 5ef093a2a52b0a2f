// Overflow reports with clamping, and the division by zero that ends the run.
#include "console/numeric_fault.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/program_exit.hpp"
#include "support/memory_console.hpp"

namespace heliotab::console {
namespace {

TEST(NumericFault, FloatStoreBeyondRangeIsReportedAndClamped) {
  testing::MemoryConsole memory;
  memory.console.setCursor(14, 0);
  EXPECT_EQ(storeFloat(memory.console, -5e38), -std::numeric_limits<float>::max());
  EXPECT_EQ(memory.console.screen().trimmedRow(14), "errno=31  *Overflow*");
}

TEST(NumericFault, StoresWithinRangeAndTinyValues) {
  testing::MemoryConsole memory;
  EXPECT_EQ(storeFloat(memory.console, 37.2530), 37.2530f);
  EXPECT_EQ(storeFloat(memory.console, std::numeric_limits<float>::max()),
            std::numeric_limits<float>::max());
  const float tiny = storeFloat(memory.console, -1e-40);
  EXPECT_EQ(tiny, 0.0f);
  EXPECT_TRUE(std::signbit(tiny));
  EXPECT_EQ(storeDouble(memory.console, 1e-310), 0.0);
  EXPECT_FALSE(memory.console.screen().holdsText());
}

TEST(NumericFault, InfiniteValueIntoDoubleIsReported) {
  testing::MemoryConsole memory;
  EXPECT_EQ(storeDouble(memory.console, HUGE_VAL), std::numeric_limits<double>::max());
  EXPECT_EQ(memory.console.screen().trimmedRow(0), "errno=31  *Overflow*");
}

TEST(NumericFault, DivisionByZeroReportsAndEndsWithStatusTwo) {
  testing::MemoryConsole memory;
  try {
    reportingFaults(memory.console, [] { return arithmetic::divide(1.0, 0.0); });
    FAIL() << "no exit";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 2);
  }
  EXPECT_EQ(memory.console.screen().trimmedRow(0), "errno=32  *Divide by Zero*");
  EXPECT_EQ((CursorPosition{1, 0}), memory.console.screen().cursor());
}

}  // namespace
}  // namespace heliotab::console
