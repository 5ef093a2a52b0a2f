// "%d", "%f" and "%c" over input lines, with the rest of a line carried to the next read.
#include "input/formatted_input.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "support/memory_console.hpp"

namespace heliotab::input {
namespace {

// One read and what it should give.
struct Read {
  char conversion;            // 'd', 'f' or 'c'
  double value;               // the stored value (NAN: the target left unchanged)
  const char* pending;        // the rest kept for the next read, "" for none
  std::size_t consumedAfter;  // input bytes taken so far (tells whether a line was read)
};

struct Script {
  const char* input;
  std::vector<Read> reads;
};

std::string pendingText(const InputState& state) {
  return state.pendingRest < 0 ? "" : std::string(state.lineStore.data() + state.pendingRest);
}

void play(const Script& script) {
  testing::MemoryConsole memory(script.input);
  InputState state;
  for (std::size_t i = 0; i < script.reads.size(); ++i) {
    const Read& read = script.reads[i];
    const std::string label = std::string("input \"") + script.input + "\" read " +
                              std::to_string(i) + " (" + read.conversion + ")";
    double stored = 0;
    if (read.conversion == 'd') {
      std::int16_t target = -999;
      scanInteger(memory.console, state, target);
      stored = target == -999 ? NAN : target;
    } else if (read.conversion == 'f') {
      float target = -999.0f;
      scanReal(memory.console, state, target);
      stored = target;
    } else {
      char target = 'Z';
      scanChar(memory.console, state, target);
      stored = target;
    }
    if (std::isnan(read.value)) {
      EXPECT_TRUE(std::isnan(stored)) << label << " stored " << stored;
    } else {
      EXPECT_EQ(stored, read.value) << label;
    }
    EXPECT_EQ(pendingText(state), read.pending) << label;
    EXPECT_EQ(memory.bytes.consumed(), read.consumedAfter) << label;
  }
}

constexpr double kUnchanged = NAN;

TEST(FormattedInput, IntegerReads) {
  const Script scripts[] = {
      {"15 3 87\n", {{'d', 15, "3 87", 8}, {'d', 3, "87", 8}, {'d', 87, "", 8}}},
      {"15 3\n9\n", {{'d', 15, "3", 5}, {'d', 3, "", 5}, {'d', 9, "", 7}}},
      {"7abc\n5\n", {{'d', 7, "abc", 5}, {'d', kUnchanged, "", 5}, {'d', 5, "", 7}}},
      {"65551\n", {{'d', 15, "", 6}}},
      {"+5\n", {{'d', kUnchanged, "", 3}}},
      {"- 5\n", {{'d', -5, "", 4}}},
      {"  -12x\n", {{'d', -12, "x", 7}}},
      {"-\n", {{'d', kUnchanged, "", 2}}},
      {"\n", {{'d', kUnchanged, "", 1}}},
      {"abc\n", {{'d', kUnchanged, "", 4}}},
      {"32768\n", {{'d', -32768, "", 6}}},
  };
  for (const Script& s : scripts) {
    play(s);
  }
}

TEST(FormattedInput, RealReads) {
  const Script scripts[] = {
      {"37.25.30\n", {{'f', 37.25f, ".30", 9}, {'f', 0.30f, "", 9}}},
      {"40 75 n\n", {{'f', 40, "75 n", 8}, {'f', 75, "n", 8}, {'c', 'n', "", 8}}},
      {"abc\n", {{'f', 0, "abc", 4}, {'f', 0, "abc", 4}, {'c', 'a', "bc", 4}}},
      {"end\n", {{'f', 0, "nd", 4}}},
      {"5e\n", {{'f', 5, "", 3}}},
      {"- -5\n", {{'f', 5, "", 5}}},
      {"-+2.5\n", {{'f', -2.5f, "", 6}}},
      {"\n", {{'f', 0, "", 1}}},
      {"1.5e-3x\n", {{'f', 0.0015f, "x", 8}}},
      {".5.\n", {{'f', 0.5f, ".", 4}}},
  };
  for (const Script& s : scripts) {
    play(s);
  }
}

TEST(FormattedInput, CharacterReadsTakeBlanksAndGiveNulAtLineEnd) {
  const Script scripts[] = {
      {"yes\n", {{'c', 'y', "es", 4}, {'c', 'e', "s", 4}, {'c', 's', "", 4}}},
      {" n\n", {{'c', ' ', "n", 3}, {'c', 'n', "", 3}}},
      {"\nx\n", {{'c', '\0', "", 1}, {'c', 'x', "", 3}}},
  };
  for (const Script& s : scripts) {
    play(s);
  }
}

TEST(FormattedInput, MinusAloneIsNegativeZero) {
  testing::MemoryConsole memory("-\n");
  InputState state;
  float target = 1.0f;
  scanReal(memory.console, state, target);
  EXPECT_EQ(target, 0.0f);
  EXPECT_TRUE(std::signbit(target));
}

TEST(FormattedInput, OverflowIsReportedOnceForBinary32AndTwiceBeyondBinary64) {
  struct Case {
    const char* input;
    float stored;
    const char* report;
  };
  const float largest = std::numeric_limits<float>::max();
  const Case cases[] = {
      {"5e38\n", largest, "errno=31  *Overflow*"},
      {"-5e38\n", -largest, "errno=31  *Overflow*"},
      {"1e400\n", largest, "errno=31  *Overflow*errno=31  *Overflow*"},
      {"3.4028234e38\n", largest, ""},
      {"3.4028235e38\n", largest, "errno=31  *Overflow*"},
      {"1e-50\n", 0.0f, ""},
  };
  for (const Case& c : cases) {
    testing::MemoryConsole memory(c.input);
    InputState state;
    float target = 0.0f;
    scanReal(memory.console, state, target);
    EXPECT_EQ(target, c.stored) << c.input;
    EXPECT_EQ(memory.console.screen().trimmedRow(1), c.report) << c.input;
  }
}

TEST(FormattedInput, EndOfInputStoresNothing) {
  testing::MemoryConsole memory("");
  InputState state;
  std::int16_t day = 4;
  float latitude = 2.0f;
  char answer = 'q';
  EXPECT_EQ(scanInteger(memory.console, state, day), ReadOutcome::kInputEnded);
  EXPECT_EQ(scanReal(memory.console, state, latitude), ReadOutcome::kInputEnded);
  EXPECT_EQ(scanChar(memory.console, state, answer), ReadOutcome::kInputEnded);
  EXPECT_EQ(day, 4);
  EXPECT_EQ(latitude, 2.0f);
  EXPECT_EQ(answer, 'q');
  EXPECT_EQ(state.pendingRest, -1);
}

}  // namespace
}  // namespace heliotab::input
