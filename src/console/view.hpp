// Which part of the 80x25 screen a terminal of another size shows: the rows down to the
// cursor's, and, on a narrow terminal, the columns from 0 when the cursor fits there, else the
// columns around the cursor and the text before it. While the cursor is hidden the part shown
// stays where it was, so that nothing jumps.
#pragma once

#include "console/screen.hpp"

namespace heliotab::console {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The model cell shown in the terminal's top left corner.
struct View {
  int top = 0;
  int left = 0;
  friend bool operator==(const View&, const View&) = default;
};

// The first model row shown on a terminal of `rows` rows when the cursor stands on `cursorRow`.
int firstShownRow(int cursorRow, int rows);

// The part a terminal of `rows` by `columns` (at most the screen's) shows next, after `last`.
View nextView(View last, const Screen& screen, int rows, int columns);

}  // namespace heliotab::console
