// The keys the program reads, on every back end and at every wait: what a key test, a key wait
// and the line editor take, whether the key came as bytes from a terminal or a pipe or as a
// console's key record.
#pragma once

#include <cstdint>

namespace heliotab::console {

// Control bytes that end, break or begin something.
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kCtrlD = 4;
inline constexpr std::uint8_t kCtrlZ = 26;
inline constexpr std::uint8_t kEscape = 27;

struct Key {
  enum class Kind {
    // No key has come.
    kNone,
    // The input has ended; it stays ended.
    kEnd,
    // A key without a character (an arrow, a function key, any other escape sequence).
    kSpecial,
    // A control byte: 0 to 31 and DEL.
    kControl,
    // A character: its code page 437 code.
    kText,
  };
  Kind kind = Kind::kNone;
  // The byte (kControl) or the code page 437 code of the character (kText).
  std::uint8_t code = 0;
  // A kText code that came from a UTF-8 character, or stands for bytes without a character:
  // never an editing key or a tab, though its code may be the same as one's.
  bool glyph = false;

  static constexpr Key none() { return Key{}; }
  static constexpr Key end() { return Key{Kind::kEnd}; }
  static constexpr Key special() { return Key{Kind::kSpecial}; }
  static constexpr Key control(std::uint8_t byte) { return Key{Kind::kControl, byte}; }
  static constexpr Key text(std::uint8_t code, bool glyph = false) {
    return Key{Kind::kText, code, glyph};
  }
  // True for the key of byte `c`, a control byte included (Enter is '\r'); a glyph is never
  // the key of a byte.
  constexpr bool is(std::uint8_t c) const {
    return (kind == Kind::kControl || (kind == Kind::kText && !glyph)) && code == c;
  }
  friend bool operator==(const Key&, const Key&) = default;
};

}  // namespace heliotab::console
