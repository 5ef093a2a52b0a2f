// The key decoder's states: ground, after ESC, inside CSI, after SS3.
#include "console/key_decoder.hpp"

#include "console/input.hpp"

namespace heliotab::console {

void KeyDecoder::feed(std::uint8_t byte) {
  switch (state) {
    case State::kGround:
      if (byte == kEscape) {
        state = State::kEscape;
      } else {
        emit(byte);
      }
      return;
    case State::kEscape:
      if (byte == '[') {
        state = State::kControlSequence;
        sequenceLength = 0;
      } else if (byte == 'O') {
        state = State::kSingleShift;
      } else {
        // ESC followed by anything else: the ESC was a key of its own.
        emit(kEscape);
        state = State::kGround;
        feed(byte);
      }
      return;
    case State::kControlSequence:
      if (byte >= 0x40 && byte <= 0x7E) {
        emit(kSpecialKey);
        state = State::kGround;
      } else if (byte < 0x20 || byte > 0x7E || ++sequenceLength >= kMaxSequence) {
        // Not part of a control sequence: the sequence so far is one key, the byte another.
        emit(kSpecialKey);
        state = State::kGround;
        if (byte < 0x20 || byte > 0x7E) {
          feed(byte);
        }
      }
      return;
    case State::kSingleShift:
      emit(kSpecialKey);
      state = State::kGround;
      return;
  }
}

void KeyDecoder::elapsed(int milliseconds) {
  if (milliseconds < kLoneEscapeMs || state == State::kGround) {
    return;
  }
  emit(state == State::kEscape ? kEscape : kSpecialKey);
  state = State::kGround;
}

int KeyDecoder::takeKey() {
  if (keys.empty()) {
    return kNoKey;
  }
  const int key = keys.front();
  keys.pop_front();
  return key;
}

}  // namespace heliotab::console
