// The parser's states: ground, after ESC, inside CSI, after SS3.
#include "console/escape_sequence_parser.hpp"

#include "console/key.hpp"

namespace heliotab::console {

void EscapeSequenceParser::feed(std::uint8_t byte) {
  switch (state) {
    case State::kGround:
      if (byte == kEscape) {
        state = State::kEscape;
      } else {
        emitByte(byte);
      }
      return;
    case State::kEscape:
      if (byte == '[') {
        state = State::kControlSequence;
      } else if (byte == 'O') {
        state = State::kSingleShift;
      } else {
        // ESC followed by anything else: the ESC was a byte of its own.
        emitByte(kEscape);
        state = State::kGround;
        feed(byte);
      }
      return;
    case State::kControlSequence:
      // Parameter and intermediate bytes may run on for any length; nothing of them is kept,
      // so a long sequence is still one part.
      if (byte >= 0x40 && byte <= 0x7E) {
        emitSequence();
        state = State::kGround;
      } else if (byte < 0x20 || byte > 0x7E) {
        // Not part of a control sequence: the sequence so far is one part, the byte another.
        emitSequence();
        state = State::kGround;
        feed(byte);
      }
      return;
    case State::kSingleShift:
      emitSequence();
      state = State::kGround;
      // A control byte (a line end, another ESC) cannot end a single shift: it is a part of its
      // own.
      if (byte < 0x20 || byte == 0x7F) {
        feed(byte);
      }
      return;
  }
}

void EscapeSequenceParser::elapsed(int milliseconds) {
  if (milliseconds < kLoneEscapeMs || state == State::kGround) {
    return;
  }
  if (state == State::kEscape) {
    emitByte(kEscape);
  } else {
    emitSequence();
  }
  state = State::kGround;
}

EscapeSequenceParser::Part EscapeSequenceParser::takePart() {
  const Part part = parts.front();
  parts.pop_front();
  return part;
}

}  // namespace heliotab::console
