// What the program sends depends on the kind of terminal TERM names, and on nothing else: one
// table, keyed by TERM, says whether a terminal can be drawn on and which of the sequences that
// not every terminal takes it gets when it is taken and when it is given back.
#pragma once

#include <string>
#include <string_view>

#include "console/view.hpp"

namespace heliotab::console {

struct TerminalKind {
  // Takes cursor moves, colours and erases; false: only lines of text (a printing terminal, an
  // editor's shell buffer).
  bool draws = true;
  // Takes ESC [ n SP q for the cursor's shape. At the Linux console that sequence sets the
  // keyboard's lights instead, and its cursor is an underline already.
  bool cursorShape = true;
};

// The kind of terminal `term` names; nullptr stands for TERM unset.
TerminalKind terminalKind(const char* term);

// The bytes sent when the terminal is taken: autowrap off (the model wraps and scrolls, the
// terminal never does) and, where the terminal takes it, the steady underline cursor of the
// PC's text mode. The frames hide and show the cursor themselves.
std::string_view enterSequence(TerminalKind kind);
// The bytes that give the modes back: default colours, the cursor visible, autowrap on and,
// where it was changed, the terminal's own cursor shape.
std::string_view leaveSequence(TerminalKind kind);
// The leave sequence and the cursor at the start of terminal row `leaveRow` of a terminal of
// `size`, the shell's fresh line: a row at or past the bottom means the last row and a line
// feed; -1 (nothing drawn yet) leaves the cursor where it is.
std::string leaveBytes(TerminalKind kind, TerminalSize size, int leaveRow);

}  // namespace heliotab::console
