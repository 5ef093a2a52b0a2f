// The frame every conversion shares, and the three conversions.
#include "input/formatted_input.hpp"

#include <cstring>
#include <string_view>

#include "console/numeric_fault.hpp"
#include "input/characters.hpp"
#include "input/number_text.hpp"

namespace heliotab::input {
namespace {

// Where scanning starts: the pending rest, or a new line; -1 when input has ended.
int startScan(console::Console& console, InputState& state) {
  if (state.pendingRest >= 0) {
    const int start = state.pendingRest;
    state.pendingRest = -1;
    return start;
  }
  if (console.readLine(state.lineStore) == console::kEndOfInput) {
    return -1;
  }
  return 0;
}

int skipBlanks(const char* line, int position) {
  while (isBlank(line[position])) {
    ++position;
  }
  return position;
}

// After a conversion: blanks are passed over, and what is left is kept for the next read.
void keepRest(InputState& state, int position) {
  position = skipBlanks(state.lineStore.data(), position);
  state.pendingRest = state.lineStore[position] != '\0' ? position : -1;
}

}  // namespace

ReadOutcome scanInteger(console::Console& console, InputState& state, std::int16_t& target) {
  int position = startScan(console, state);
  if (position < 0) {
    return ReadOutcome::kInputEnded;
  }
  const char* line = state.lineStore.data();
  position = skipBlanks(line, position);
  bool negative = false;
  if (line[position] == '-') {
    negative = true;
    position = skipBlanks(line, position + 1);
  }
  if (!isDigit(line[position])) {
    state.pendingRest = -1;
    return ReadOutcome::kRead;
  }
  std::uint16_t value = 0;
  for (; isDigit(line[position]); ++position) {
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(line[position] - '0'));
  }
  if (negative) {
    value = static_cast<std::uint16_t>(0u - value);
  }
  target = static_cast<std::int16_t>(value);
  keepRest(state, position);
  return ReadOutcome::kRead;
}

ReadOutcome scanReal(console::Console& console, InputState& state, float& target) {
  int position = startScan(console, state);
  if (position < 0) {
    return ReadOutcome::kInputEnded;
  }
  const char* line = state.lineStore.data();
  position = skipBlanks(line, position);
  bool negative = false;
  if (line[position] == '-') {
    negative = true;
    ++position;
  }
  const std::string_view rest(line + position, std::strlen(line + position));
  const NumberText number = readNumberText(console, rest);
  target = console::storeFloat(console, negative ? -number.value : number.value);
  keepRest(state, position + static_cast<int>(number.length));
  return ReadOutcome::kRead;
}

ReadOutcome scanChar(console::Console& console, InputState& state, char& target) {
  int position = startScan(console, state);
  if (position < 0) {
    return ReadOutcome::kInputEnded;
  }
  const char* line = state.lineStore.data();
  target = line[position];
  if (target != '\0') {
    ++position;
  }
  keepRest(state, position);
  return ReadOutcome::kRead;
}

}  // namespace heliotab::input
