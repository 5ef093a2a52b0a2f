// Splits input bytes into the bytes themselves and whole escape sequences (CSI or SS3), so
// that an arrow never arrives as ESC and letters; an ESC that nothing follows within 50 ms is a
// byte of its own. Pure: bytes and elapsed time in, parts out. What the parts mean as keys is
// the key assembler's.
#pragma once

#include <cstdint>
#include <deque>

namespace heliotab::console {

inline constexpr int kLoneEscapeMs = 50;

class EscapeSequenceParser {
 public:
  // One part of the input: a byte of its own, or a whole escape sequence (its bytes dropped).
  struct Part {
    bool sequence = false;
    std::uint8_t byte = 0;
    friend bool operator==(const Part&, const Part&) = default;
  };

  void feed(std::uint8_t byte);
  // Time has passed since the last byte fed: an ESC or a sequence left unfinished that long is
  // complete (a lone ESC, or a sequence cut short, swallowed whole).
  void elapsed(int milliseconds);
  // No more bytes will come: whatever is unfinished is complete now.
  void endOfInput() { elapsed(kLoneEscapeMs); }
  bool hasPart() const { return !parts.empty(); }
  // The next complete part; only when hasPart().
  Part takePart();
  // True while an escape sequence has begun and not yet ended.
  bool inSequence() const { return state != State::kGround; }

 private:
  enum class State { kGround, kEscape, kControlSequence, kSingleShift };

  void emitByte(std::uint8_t byte) { parts.push_back(Part{false, byte}); }
  void emitSequence() { parts.push_back(Part{true, 0}); }

  State state = State::kGround;
  std::deque<Part> parts;
};

}  // namespace heliotab::console
