// What a terminal takes of the sequences the program can send, beyond the few that every ANSI
// terminal has (the absolute cursor move, the relative moves, erasing to the end of the line and
// of the screen, and SGR 0, 1, 5 and 7): one record, filled from the terminal's terminfo entry,
// or the conservative set where TERM names no entry, and read by everything that writes to the
// terminal.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace heliotab::console {

// How the colours of the PC's attributes are set, as the entry's setaf and setab spell them.
enum class ColourForm {
  // No colours: bright is bold, a background is reverse video (NO_COLOR, or none listed).
  kNone,
  // SGR 30-37 and 40-47 only: a bright foreground is bold with the colour (the Linux console).
  kEight,
  // SGR 30-37, 90-97 and 40-47.
  kSixteen,
  // SGR 38;5;n and 48;5;n.
  kIndexed,
};

struct TerminalCapabilities {
  // Takes cursor moves at all; false: only lines of text (TERM dumb or unset, or an entry
  // without the moves the program sends).
  bool draws = true;
  // ESC [ n G, a move to a column of the row.
  bool columnMove = true;
  // ESC [ ?25 l and ESC [ ?25 h, the cursor hidden and shown.
  bool cursorVisibility = true;
  // ESC [ ?7 l and ESC [ ?7 h, autowrap off and on.
  bool autowrapSwitch = true;
  ColourForm colours = ColourForm::kSixteen;
  // REP (ESC [ n b), ECH (ESC [ n X), and HTS with TBC (ESC H, ESC [ 3 g) with the tab.
  bool repeat = true;
  bool eraseCharacters = true;
  bool tabStops = true;
  // ESC [ 4 SP q for the underline cursor, and the bytes that give the terminal's own shape
  // back; none (an empty leave) where the terminal lacks them. The Linux console's entry has
  // none: there the sequence would set the keyboard's lights.
  bool cursorShape = true;
  std::array<char, 16> shapeLeaveBytes{'\x1b', '[', '0', ' ', 'q'};
  std::size_t shapeLeaveLength = 5;

  std::string_view shapeLeave() const { return {shapeLeaveBytes.data(), shapeLeaveLength}; }
};

// The sequences that every ANSI terminal has, and nothing else: for a TERM without an entry.
inline constexpr TerminalCapabilities kConservativeTerminal{
    .draws = true,
    .columnMove = false,
    .cursorVisibility = false,
    .autowrapSwitch = false,
    .colours = ColourForm::kNone,
    .repeat = false,
    .eraseCharacters = false,
    .tabStops = false,
    .cursorShape = false,
    .shapeLeaveBytes = {},
    .shapeLeaveLength = 0,
};

}  // namespace heliotab::console
