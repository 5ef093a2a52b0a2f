// Turns input bytes into keys: a character as its code, a whole escape sequence (CSI or SS3)
// as one key without a character, and an ESC that nothing follows within 50 ms as ESC itself.
// Pure: bytes and elapsed time in, keys out.
#pragma once

#include <cstdint>
#include <deque>

namespace heliotab::console {

inline constexpr int kLoneEscapeMs = 50;

class KeyDecoder {
 public:
  void feed(std::uint8_t byte);
  // Time has passed since the last byte fed: an ESC or a sequence left unfinished that long is
  // complete (a lone ESC, or a sequence cut short, swallowed as one key).
  void elapsed(int milliseconds);
  // No more bytes will come: whatever is unfinished is complete now.
  void endOfInput() { elapsed(kLoneEscapeMs); }
  // The next complete key, or kNoKey (0 from input.hpp) when none is ready.
  bool hasKey() const { return !keys.empty(); }
  int takeKey();
  // True while an escape sequence has begun and not yet ended.
  bool inSequence() const { return state != State::kGround; }

 private:
  enum class State { kGround, kEscape, kControlSequence, kSingleShift };

  void emit(int key) { keys.push_back(key); }

  State state = State::kGround;
  std::deque<int> keys;
};

}  // namespace heliotab::console
