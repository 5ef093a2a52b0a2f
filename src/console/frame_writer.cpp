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
      if (cursorRow != r || cursorColumn != c) {
        moveTo(out, r, c);
      }
      writeCell(out, r, c, wanted);
    }
  }

  if (screen.cursorVisible()) {
    const int row = cursor.row - top;
    const int column = std::min(cursor.column, columns - 1);
    if (cursorRow != row || cursorColumn != column) {
      moveTo(out, row, column);
    }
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

void FrameWriter::moveTo(std::string& out, int row, int column) {
  out += "\x1b[";
  out += std::to_string(row + 1);
  out += ';';
  out += std::to_string(column + 1);
  out += 'H';
  cursorRow = row;
  cursorColumn = column;
}

void FrameWriter::writeCell(std::string& out, int row, int column, Cell cell) {
  if (attr != cell.attr) {
    out += sgrSequence(cell.attr);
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
