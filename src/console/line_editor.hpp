// The line editor every back end shares: keys go into the line store and are echoed into the
// screen model as the console shows them, and Backspace, the kill and the word erase take them
// out of both again, so that the screen always shows what is stored. It also knows how a line
// ends: a line feed or the terminal's Enter ends it, a carriage return that is not Enter is
// dropped, Ctrl-Z, the terminal's end-of-file key and the end of input end it, and a line that
// ends so before any character was stored is the end of input. A NUL is stored like any other
// code: the scan of the line ends there.
#pragma once

#include <array>
#include <cstdint>

#include "console/input.hpp"
#include "console/key_assembler.hpp"
#include "console/screen.hpp"

namespace heliotab::console {

// A key that is switched off (what termios calls _POSIX_VDISABLE on Linux).
inline constexpr std::uint8_t kKeyOff = 0;
inline constexpr std::uint8_t kCtrlU = 0x15;
inline constexpr std::uint8_t kCtrlW = 0x17;

// The editing keys besides Backspace (^H and DEL, which always erase one character): the
// terminal's own erase, kill and word erase, or ^U and ^W where there is no terminal; and the
// keys that end a line typed at a raw terminal: Enter (a carriage return) and the terminal's
// end-of-file key (Ctrl-D). From a pipe or a file neither is set: a carriage return is dropped
// and Ctrl-D is an ordinary byte.
struct EditKeys {
  std::uint8_t erase = kKeyOff;
  std::uint8_t kill = kCtrlU;
  std::uint8_t wordErase = kCtrlW;
  std::uint8_t enter = kKeyOff;
  std::uint8_t endOfFile = kKeyOff;
};

// What a key did to the line.
enum class LineEdit {
  // The line goes on (the key was stored, edited it, or had no effect).
  kEditing,
  // The line has ended: the terminator is stored and the line end echoed.
  kLineEnded,
  // The input ended before any character was stored: the store holds an empty text.
  kInputEnded,
};

class LineEditor {
 public:
  LineEditor(Screen& screen, LineStore& store, EditKeys keys = {})
      : screen(screen), store(store), keys(keys) {}

  // One key: see LineEdit. A key without a character changes nothing.
  LineEdit feed(const Key& key);

  // One typed byte: an editing key edits; any other code is stored and echoed, a tab as blanks
  // up to the next tab stop and other control codes as their glyphs.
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
  // The line ends without a line end of its own: see LineEdit.
  LineEdit endInput();
  void eraseLast();
  void eraseWord();

  Screen& screen;
  LineStore& store;
  EditKeys keys;
  int count = 0;
  // How many cells the echo of each stored character took (a tab up to kTabStop).
  std::array<std::uint8_t, kMaxLineLength> widths{};
  bool bell = false;
};

}  // namespace heliotab::console
