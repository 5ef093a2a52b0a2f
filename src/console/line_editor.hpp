// The line editor every back end shares: typed codes go into the line store and are echoed into
// the screen model as the console shows them, and Backspace, the kill and the word erase take
// them out of both again, so that the screen always shows what is stored.
#pragma once

#include <array>
#include <cstdint>

#include "console/input.hpp"
#include "console/screen.hpp"

namespace heliotab::console {

// A key that is switched off (what termios calls _POSIX_VDISABLE on Linux).
inline constexpr std::uint8_t kKeyOff = 0;
inline constexpr std::uint8_t kCtrlU = 0x15;
inline constexpr std::uint8_t kCtrlW = 0x17;

// The editing keys besides Backspace (^H and DEL, which always erase one character): the
// terminal's own erase, kill and word erase, or ^U and ^W where there is no terminal.
struct EditKeys {
  std::uint8_t erase = kKeyOff;
  std::uint8_t kill = kCtrlU;
  std::uint8_t wordErase = kCtrlW;
};

class LineEditor {
 public:
  LineEditor(Screen& screen, LineStore& store, EditKeys keys = {})
      : screen(screen), store(store), keys(keys) {}

  // One typed byte: an editing key edits; any other code is stored and echoed, a tab as blanks
  // up to the next multiple of 8 and other control codes as their glyphs.
  void type(std::uint8_t byte);
  // A character that came as a glyph (a UTF-8 character mapped to code page 437): stored and
  // echoed as that glyph, never taken as an editing key or a tab.
  void insertGlyph(std::uint8_t code);
  // Stores the terminator and echoes the line end; returns the line's length.
  int finish();

  int length() const { return count; }
  // True when a character was refused because the line was full since the last call; the back
  // end rings the bell once for each batch of input, not once for each byte.
  bool takeBell();

 private:
  // Stores `code` and echoes it: as blanks up to the next tab stop when `tab`, otherwise as
  // its glyph; `cells` is how many cells the echo takes.
  void insert(std::uint8_t code, int cells, bool tab);
  void eraseLast();
  void eraseWord();

  Screen& screen;
  LineStore& store;
  EditKeys keys;
  int count = 0;
  // How many cells the echo of each stored character took (a tab up to 8).
  std::array<std::uint8_t, kMaxLineLength> widths{};
  bool bell = false;
};

}  // namespace heliotab::console
