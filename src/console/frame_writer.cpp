// The frame diff and the sequences it sends.
#include "console/frame_writer.hpp"

#include <algorithm>

#include "console/terminal_tables.hpp"

namespace heliotab::console {
namespace {

// Autowrap off first: the model wraps and scrolls, the terminal never does. SGR 0 before the
// erase, so that erased cells take the default colours that attribute 7 stands for.
constexpr std::string_view kClearAll = "\x1b[?7l\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Erases from the cursor to the end of the line, in the default colours that SGR 0 selects.
constexpr std::string_view kEraseLine = "\x1b[K";

// Code 0 shows as a blank: both are the same on the terminal.
Cell shownForm(Cell cell) {
  if (cell.ch == 0) {
    cell.ch = ' ';
  }
  return cell;
}

}  // namespace

int firstShownRow(int cursorRow, int rows) {
  return std::max(0, cursorRow - rows + 1);
}

std::string FrameWriter::update(const Screen& screen, TerminalSize size, bool repaint) {
  size.rows = std::max(1, size.rows);
  size.columns = std::max(1, size.columns);
  std::string out;
  if (repaint || !known || size != shownSize) {
    clearAll(out);
    shownSize = size;
  }
  const int rows = std::min(size.rows, kRows);
  const int columns = std::min(size.columns, kColumns);
  const CursorPosition cursor = screen.cursor();
  const int top = firstShownRow(cursor.row, rows);

  for (int r = 0; r < rows; ++r) {
    // The last column that must show something other than a plain blank.
    int lastInk = -1;
    for (int c = 0; c < columns; ++c) {
      if (!(shownForm(screen.cell(top + r, c)) == Cell{})) {
        lastInk = c;
      }
    }
    for (int c = 0; c < columns; ++c) {
      const Cell wanted = shownForm(screen.cell(top + r, c));
      if (wanted == shown[r][c]) {
        continue;
      }
      // The cursor would flicker across the screen while the cells are written.
      if (cursorVisible) {
        out += kHideCursor;
        cursorVisible = false;
      }
      placeCursor(out, r, c);
      if (c > lastInk && eraseIsCheaper(r, c, columns)) {
        eraseRest(out, r, c, columns);
        break;
      }
      writeCell(out, r, c, wanted);
    }
  }

  if (screen.cursorVisible()) {
    const int row = cursor.row - top;
    const int column = std::min(cursor.column, columns - 1);
    placeCursor(out, row, column);
    if (!cursorVisible) {
      out += kShowCursor;
      cursorVisible = true;
    }
  } else if (cursorVisible) {
    out += kHideCursor;
    cursorVisible = false;
  }
  return out;
}

void FrameWriter::clearAll(std::string& out) {
  out += kClearAll;
  for (auto& row : shown) {
    row.fill(Cell{});
  }
  known = true;
  attr = kNormalAttribute;
  cursorRow = 0;
  cursorColumn = 0;
  cursorVisible = false;
}

std::string FrameWriter::absoluteMove(int row, int column) {
  std::string move = "\x1b[" + std::to_string(row + 1);
  if (column > 0) {
    move += ';';
    move += std::to_string(column + 1);
  }
  move += 'H';
  return move;
}

std::string FrameWriter::forwardWithin(int row, int from, int to) const {
  if (from == to) {
    return "";
  }
  // Rewriting a few unchanged cells in the current colours is shorter than a move over them;
  // they are unchanged because a row is brought up to date from left to right.
  std::string rewrite;
  bool canRewrite = true;
  for (int c = from; c < to && canRewrite; ++c) {
    canRewrite = shown[row][c].attr == attr;
    rewrite += cellGlyph(shown[row][c].ch, utf8);
  }
  const std::string forward = "\x1b[" + (to - from > 1 ? std::to_string(to - from) : "") + "C";
  return canRewrite && rewrite.size() <= forward.size() ? rewrite : forward;
}

void FrameWriter::placeCursor(std::string& out, int row, int column) {
  if (cursorRow == row && cursorColumn == column) {
    return;
  }
  std::string best = absoluteMove(row, column);
  if (cursorRow != kUnknown && cursorColumn != kUnknown && row >= cursorRow &&
      row - cursorRow < static_cast<int>(best.size())) {
    // Line feeds go straight down (output processing is off), then along the row.
    std::string relative(static_cast<std::size_t>(row - cursorRow), '\n');
    if (column >= cursorColumn) {
      relative += forwardWithin(row, cursorColumn, column);
    } else {
      relative += '\r';
      relative += forwardWithin(row, 0, column);
    }
    if (relative.size() < best.size()) {
      best = relative;
    }
  }
  out += best;
  cursorRow = row;
  cursorColumn = column;
}

bool FrameWriter::eraseIsCheaper(int row, int column, int columns) const {
  // Erasing needs the default colours; it pays once a few cells would be blanked one by one.
  int toBlank = 0;
  for (int c = column; c < columns; ++c) {
    toBlank += shown[row][c] == Cell{} ? 0 : 1;
  }
  const std::size_t setup =
      attr == kNormalAttribute ? 0 : sgrSequence(kNormalAttribute, colour).size();
  return static_cast<int>(kEraseLine.size() + setup) < toBlank;
}

void FrameWriter::eraseRest(std::string& out, int row, int column, int columns) {
  if (attr != kNormalAttribute) {
    out += sgrSequence(kNormalAttribute, colour);
    attr = kNormalAttribute;
  }
  out += kEraseLine;
  std::fill(shown[row].begin() + column, shown[row].begin() + columns, Cell{});
}

void FrameWriter::writeCell(std::string& out, int row, int column, Cell cell) {
  if (attr != cell.attr) {
    out += sgrSequence(cell.attr, colour);
    attr = cell.attr;
  }
  out += cellGlyph(cell.ch, utf8);
  shown[row][column] = cell;
  // Past the last column the terminal's cursor stays put or not, depending on the terminal:
  // the next write moves it explicitly.
  if (column + 1 < shownSize.columns) {
    cursorColumn = column + 1;
  } else {
    cursorRow = kUnknown;
    cursorColumn = kUnknown;
  }
}

}  // namespace heliotab::console
