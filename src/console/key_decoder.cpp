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
      // Parameter and intermediate bytes may run on for any length; nothing of them is kept,
      // so a long sequence is still one key.
      if (byte >= 0x40 && byte <= 0x7E) {
        emit(kSpecialKey);
        state = State::kGround;
      } else if (byte < 0x20 || byte > 0x7E) {
        // Not part of a control sequence: the sequence so far is one key, the byte another.
        emit(kSpecialKey);
        state = State::kGround;
        feed(byte);
      }
      return;
    case State::kSingleShift:
      emit(kSpecialKey);
      state = State::kGround;
      // A control byte (a line end, another ESC) cannot end a single shift: it is a key of its
      // own.
      if (byte < 0x20 || byte == 0x7F) {
        feed(byte);
      }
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
