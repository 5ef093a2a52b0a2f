// Finding and reading the compiled terminfo entry of a terminal, where the system's terminal
// library would look for it: $TERMINFO, ~/.terminfo, each folder of $TERMINFO_DIRS (an empty one
// standing for the system's), then /etc/terminfo, /lib/terminfo and /usr/share/terminfo; in each,
// under the name's first letter or its hexadecimal code.
#pragma once

#include <optional>

#include "console/terminfo.hpp"

namespace heliotab::posix {

// The entry of terminal `term`, or nothing when TERM is unset or empty, names a path, or no
// readable compiled entry is found.
std::optional<console::TerminfoEntry> findTerminfo(const char* term);

}  // namespace heliotab::posix
