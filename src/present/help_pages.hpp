// The about and help pages: two full screens of fixed text. The first gives way to any key; on
// the second, c or C goes back to the program on a cleared screen and any other key ends it.
#pragma once

#include "console/console.hpp"

namespace heliotab::present {

// Returns only after c or C, with the screen cleared and the cursor at (0, 0); any other key
// (the end of input included) ends the run with status 0, page 2 left on screen.
void showHelpPages(console::Console& console);

}  // namespace heliotab::present
