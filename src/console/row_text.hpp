// A row of the screen model as text: the glyphs of its cells in UTF-8 or ASCII, as every
// display that writes text (the plain display, the line display) shows them.
#pragma once

#include <string>

#include "console/screen.hpp"

namespace heliotab::console {

// The text of a row's first `length` cells in UTF-8 or ASCII glyphs, trailing blanks (and
// empty cells) dropped when `trim`.
std::string rowText(const Screen& screen, bool utf8, int row, int length, bool trim);

}  // namespace heliotab::console
