// The choice of the part of the screen shown on a terminal of another size.
#include "console/view.hpp"

#include <algorithm>

namespace heliotab::console {

int firstShownRow(int cursorRow, int rows) {
  return std::max(0, cursorRow - rows + 1);
}

View nextView(View last, const Screen& screen, int rows, int columns) {
  View view = last;
  view.top = std::clamp(view.top, 0, kRows - rows);
  view.left = std::clamp(view.left, 0, kColumns - columns);
  // A hidden cursor (the title) leaves the view where it is, so that nothing jumps.
  if (!screen.cursorVisible()) {
    return view;
  }
  const CursorPosition cursor = screen.cursor();
  view.top = firstShownRow(cursor.row, rows);
  // Where the cursor and everything before it on its row fit, the view starts at column 0, so
  // that it comes back there once a long question is answered.
  if (cursor.column < columns) {
    view.left = 0;
    return view;
  }
  // Otherwise it moves sideways in steps, so that typing does not shift it at every key: when
  // the cursor would leave it, or would stand with too little of the text before it in view, the
  // cursor is put two thirds of the way across.
  const int before = std::min(cursor.column, columns / 3);
  if (cursor.column >= view.left + columns || cursor.column - view.left < before) {
    view.left = std::clamp(cursor.column - (2 * columns) / 3, 0, kColumns - columns);
  }
  return view;
}

}  // namespace heliotab::console
