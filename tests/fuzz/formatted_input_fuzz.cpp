// Fuzzes "%d", "%f" and "%c" over arbitrary input lines. The data is "<reads>|<input bytes>":
// each byte before the first '|' chooses a read ('d', 'f', 'c', any other byte by its value
// modulo 3), and the reads are repeated in turn over the input. Data without '|' is all input,
// read as the prompts read it: three integers, two reals, then characters.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "console/stream_input.hpp"
#include "fuzz_console.hpp"
#include "input/formatted_input.hpp"

namespace {

using namespace heliotab;

enum class Read { kInteger, kReal, kChar };

Read readFor(char choice) {
  switch (choice) {
    case 'd':
      return Read::kInteger;
    case 'f':
      return Read::kReal;
    case 'c':
      return Read::kChar;
    default:
      return static_cast<Read>(static_cast<unsigned char>(choice) % 3);
  }
}

bool isBlankOrEnd(char c) {
  return c == ' ' || c == '\t' || c == '\0';
}

// The pending rest, when set, points at a non-blank character of the terminated line.
void requireConsistentState(const input::InputState& state) {
  const char* line = state.lineStore.data();
  const void* terminator = std::memchr(line, '\0', state.lineStore.size());
  fuzz::require(terminator != nullptr, "line store without a terminator");
  if (state.pendingRest < 0) {
    fuzz::require(state.pendingRest == -1, "pending rest below -1");
    return;
  }
  fuzz::require(line + state.pendingRest < static_cast<const char*>(terminator),
                "pending rest at or past the end of the line");
  fuzz::require(!isBlankOrEnd(line[state.pendingRest]), "pending rest starts at a blank");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t bar = all.find('|');
  const std::string_view choices = bar == std::string_view::npos ? "dddffc" : all.substr(0, bar);
  const std::string_view bytes = bar == std::string_view::npos ? all : all.substr(bar + 1);
  if (choices.empty()) {
    return 0;
  }

  fuzz::CheckingDisplay display;
  console::MemoryByteSource source{std::string(bytes)};
  console::StreamInput stream(source);
  // A line read takes at least one byte or finds the end, which the loop meets three times at
  // most; reads from a pending rest need no line and are bounded by the loop alone.
  fuzz::CountingInput counting(stream, source, bytes.size() + 3);
  const std::size_t maxScans = 4 * (bytes.size() + 4);
  console::Console console(display, counting);
  input::InputState state;

  int readsAfterEnd = 0;
  for (std::size_t scan = 0; scan < maxScans && readsAfterEnd < 3; ++scan) {
    input::ReadOutcome outcome = input::ReadOutcome::kRead;
    switch (readFor(choices[scan % choices.size()])) {
      case Read::kInteger: {
        std::int16_t value = 12345;
        outcome = input::scanInteger(console, state, value);
        fuzz::require(outcome == input::ReadOutcome::kRead || value == 12345,
                      "an integer was stored after the input ended");
        break;
      }
      case Read::kReal: {
        float value = 123.0f;
        outcome = input::scanReal(console, state, value);
        fuzz::require(std::isfinite(value), "a real was stored as infinity or NaN");
        fuzz::require(outcome == input::ReadOutcome::kRead || value == 123.0f,
                      "a real was stored after the input ended");
        break;
      }
      case Read::kChar: {
        char value = 'x';
        outcome = input::scanChar(console, state, value);
        fuzz::require(outcome == input::ReadOutcome::kRead || value == 'x',
                      "a character was stored after the input ended");
        fuzz::require(
            outcome != input::ReadOutcome::kRead || value != '\0' || state.pendingRest == -1,
            "a rest is pending after the line's terminator was read");
        break;
      }
    }
    requireConsistentState(state);
    fuzz::requireCursorOnScreen(console.screen());
    if (outcome == input::ReadOutcome::kInputEnded) {
      fuzz::require(state.pendingRest == -1, "a rest is pending after the input ended");
      if (source.consumed() == bytes.size()) {
        ++readsAfterEnd;
      }
    }
  }
  console.finish();
  return 0;
}
