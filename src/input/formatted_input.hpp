// Formatted console input: the conversions "%d", "%f" and "%c" over the lines that readLine
// delivers, with the unread rest of a line carried over to the next read.
#pragma once

#include <cstdint>

#include "console/console.hpp"

namespace heliotab::input {

// The line store and where its unread rest begins (-1 for none). The rest is kept only when it
// holds a character other than a blank, and then starts at that character.
struct InputState {
  console::LineStore lineStore{};
  int pendingRest = -1;
};

enum class ReadOutcome { kRead, kInputEnded };

// "%d": one decimal integer, 16-bit and wrapping; no number leaves the target unchanged and
// drops the rest of the line.
ReadOutcome scanInteger(console::Console& console, InputState& state, std::int16_t& target);
// "%f": one real number stored as binary32 (overflow reported and clamped); no number is 0.
ReadOutcome scanReal(console::Console& console, InputState& state, float& target);
// "%c": the next character whatever it is; NUL at the end of a line.
ReadOutcome scanChar(console::Console& console, InputState& state, char& target);

}  // namespace heliotab::input
