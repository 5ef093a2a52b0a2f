// The command-line switches: /d /m /y /n /s /w /e with their values written right after the
// letter, and /? for the help pages. Words are taken from the last to the first, so the
// leftmost switch of an item decides.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "ephemeris/observer_input.hpp"

namespace heliotab::input {

// At most this many words, the last ones, are examined.
inline constexpr int kMaxSwitchWords = 26;

// `words` holds the whole command line, word 0 standing for the program's name. Nothing is
// parsed unless the last word begins with '/'. `showHelp` shows the help pages for "/?".
void parseSwitches(console::Console& console, const std::vector<std::string_view>& words,
                   ephemeris::ObserverInput& observer, const std::function<void()>& showHelp);

}  // namespace heliotab::input
