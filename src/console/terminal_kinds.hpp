// What the program sends depends on the terminal TERM names and on what its terminfo entry
// lists: each sequence beyond those every ANSI terminal has is sent only where the entry has it,
// in the form the program sends it; a TERM without an entry gets the conservative set. A short
// table of names says what no entry can: that TERM unset, empty or "dumb" takes only lines of
// text, and that the Linux console is never sent a cursor shape.
#pragma once

#include <string>

#include "console/terminal_capabilities.hpp"
#include "console/terminfo.hpp"
#include "console/view.hpp"

namespace heliotab::console {

// The capabilities of the terminal `term` names (nullptr: TERM unset), from its terminfo
// `entry` (nullptr: none was found).
TerminalCapabilities terminalCapabilities(const char* term, const TerminfoEntry* entry);

// The bytes sent when the terminal is taken: autowrap off (the model wraps and scrolls, the
// terminal never does) and the steady underline cursor of the PC's text mode, each where the
// terminal has it. The frames hide and show the cursor themselves.
std::string enterSequence(const TerminalCapabilities& terminal);
// The bytes that give the modes back: default colours, the cursor visible, autowrap on and the
// terminal's own cursor shape, each where it was changed.
std::string leaveSequence(const TerminalCapabilities& terminal);
// The leave sequence and the cursor at the start of terminal row `leaveRow` of a terminal of
// `size`, the shell's fresh line: a row at or past the bottom means the last row and a line
// feed; -1 (nothing drawn yet) leaves the cursor where it is.
std::string leaveBytes(const TerminalCapabilities& terminal, TerminalSize size, int leaveRow);

}  // namespace heliotab::console
