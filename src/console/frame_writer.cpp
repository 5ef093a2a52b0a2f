// The frame diff, the choices between the ways of sending it and the sequences they send.
#include "console/frame_writer.hpp"

#include <algorithm>

#include "console/terminal_tables.hpp"

namespace heliotab::console {
namespace {

// SGR 0 (its first 4 bytes) before the erase, so that erased cells take the default colours
// that attribute 7 stands for. Autowrap is the terminal session's: it is off whenever a frame is
// drawn.
constexpr std::string_view kClearAll = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Erase from the cursor to the end of the line, and to the end of the screen.
constexpr std::string_view kEraseLine = "\x1b[K";
constexpr std::string_view kEraseBelow = "\x1b[J";

// Code 0 shows as a blank: both are the same on the terminal.
Cell shownForm(Cell cell) {
  if (cell.ch == 0) {
    cell.ch = ' ';
  }
  return cell;
}

// A control sequence's count: 1 is the default and is left out.
std::string count(int n) {
  return n > 1 ? std::to_string(n) : std::string();
}

std::string absoluteMove(int row, int column) {
  std::string move = "\x1b[" + count(row + 1);
  if (column > 0) {
    move += ';';
    move += std::to_string(column + 1);
  }
  move += 'H';
  return move;
}

const std::string& shorter(const std::string& a, const std::string& b) {
  return b.size() < a.size() ? b : a;
}

}  // namespace

std::string FrameWriter::update(const Screen& screen, TerminalSize size, bool repaint) {
  return present(screen, size, repaint, false);
}

std::string FrameWriter::finalUpdate(const Screen& screen, TerminalSize size, bool repaint) {
  return present(screen, size, repaint, true);
}

std::string FrameWriter::present(const Screen& screen, TerminalSize size, bool repaint,
                                 bool final) {
  size.rows = std::max(1, size.rows);
  size.columns = std::max(1, size.columns);
  const bool fresh = repaint || !known || size != shownSize;
  rows = std::min(size.rows, kRows);
  columns = std::min(size.columns, kColumns);
  shownSize = size;
  const View view = nextView(known ? shownView : View{}, screen, rows, columns);

  Plan plan{std::string(), shown, Runs{}};
  if (fresh) {
    plan.bytes = kClearAll;
    plan.terminal = Terminal{};
    plan.terminal.attr = kNormalAttribute;
    plan.terminal.row = 0;
    plan.terminal.column = 0;
    // The terminal shows nothing of the model: hide the cursor while it is drawn.
    plan.runs.count = 2;
  }
  // A present that finds the model as it was drawn skips the diff and at most moves the cursor.
  const bool unchanged = !fresh && view == shownView && screen.changeCount() == seenChanges;
  if (!unchanged) {
    const bool moved = fresh || view != shownView || screen.scrollCount() != seenScrolls;
    Plan direct = plan;
    drawRows(direct, screen, view, moved);
    // Where the model scrolled, or the view moved down, the terminal can scroll the rows it
    // shows; the rest is drawn as usual. The cheaper of the two is sent.
    const std::uint64_t scrolled = screen.scrollCount() - seenScrolls;
    const std::uint64_t shift = scrolled + static_cast<std::uint64_t>(view.top - shownView.top);
    if (!fresh && view.left == shownView.left && shift > 0 && shift < std::uint64_t(rows)) {
      Plan scrolling = plan;
      scrollUp(scrolling, static_cast<int>(shift));
      drawRows(scrolling, screen, view, true);
      if (scrolling.bytes.size() < direct.bytes.size()) {
        direct = std::move(scrolling);
      }
    }
    // Where most of the screen changed, clearing it and drawing the text alone may be shorter.
    if (!fresh && direct.bytes.size() > kClearAll.size() + std::size_t(rows * columns) / 4) {
      Plan cleared = plan;
      // The colours are reset first only where they are not the defaults already.
      cleared.bytes += plan.terminal.attr == kNormalAttribute ? kClearAll.substr(4) : kClearAll;
      cleared.terminal.cells = {};
      cleared.terminal.attr = kNormalAttribute;
      cleared.terminal.row = 0;
      cleared.terminal.column = 0;
      cleared.runs.count = 2;
      drawRows(cleared, screen, view, true);
      if (cleared.bytes.size() < direct.bytes.size()) {
        direct = std::move(cleared);
      }
    }
    plan = std::move(direct);
  }

  // The cursor stays visible through an echo: one run of cells on one row, the cursor ending
  // on it or just after it (past the blanks that end a prompt, which are not written). It also
  // stays through a short frame (a range message and the question again, a few prompts): one
  // write that the terminal takes in one read and paints whole. A longer frame (a page) may
  // reach the terminal in parts, and the cursor would flicker across the screen meanwhile.
  constexpr int kEchoReach = 2;
  constexpr std::size_t kShortFrame = 512;
  const CursorPosition cursor = screen.cursor();
  const bool echo =
      plan.runs.count == 0 ||
      (plan.runs.count == 1 && !final && screen.cursorVisible() &&
       cursor.row - view.top == plan.runs.row && cursor.column - view.left >= plan.runs.from &&
       cursor.column - view.left <= plan.runs.to + kEchoReach) ||
      (plan.runs.count == 1 && final);
  const bool shortFrame = !final && screen.cursorVisible() && plan.bytes.size() <= kShortFrame;
  if (!echo && !shortFrame && plan.terminal.cursor != Visibility::hidden) {
    plan.bytes.insert(0, kHideCursor);
    plan.terminal.cursor = Visibility::hidden;
  }
  finishCursor(plan, screen, view, final);

  shown = plan.terminal;
  shownView = view;
  known = true;
  seenChanges = screen.changeCount();
  seenScrolls = screen.scrollCount();
  leave = lowestUsedRow(screen, view) + 1;
  return std::move(plan.bytes);
}

void FrameWriter::drawRows(Plan& plan, const Screen& screen, View view, bool allRows) const {
  const auto wanted = [&](int r, int c) {
    return shownForm(screen.cell(view.top + r, view.left + c));
  };
  // The first cell that must change and from which on everything is to be blank: there an
  // erase to the end of the screen may do the rest.
  // The erase may start there or anywhere back to the cell after the last one with text, as
  // the cells between are blank already: `blankRow`, `blankColumn`.
  int eraseRow = -1;
  int eraseColumn = 0;
  int blankRow = 0;
  int blankColumn = 0;
  [&] {
    for (int r = rows - 1; r >= 0; --r) {
      for (int c = columns - 1; c >= 0; --c) {
        if (!(wanted(r, c) == Cell{})) {
          blankRow = c + 1 < columns ? r : r + 1;
          blankColumn = c + 1 < columns ? c + 1 : 0;
          return;
        }
        if (!(plan.terminal.cells[r][c] == Cell{})) {
          eraseRow = r;
          eraseColumn = c;
        }
      }
    }
  }();
  const auto dirty = [&](int r) { return allRows || screen.rowChange(view.top + r) > seenChanges; };
  for (int r = 0; r < rows; ++r) {
    if (!dirty(r)) {
      continue;
    }
    int lastInk = -1;
    for (int c = 0; c < columns; ++c) {
      if (!(wanted(r, c) == Cell{})) {
        lastInk = c;
      }
    }
    if (r != eraseRow) {
      drawRow(plan, screen, view, r, 0, columns, lastInk);
      continue;
    }
    drawRow(plan, screen, view, r, 0, eraseColumn, lastInk);
    Plan erased = plan;
    eraseBelow(erased, r, eraseColumn, blankRow, blankColumn);
    drawRow(plan, screen, view, r, eraseColumn, columns, lastInk);
    for (int below = r + 1; below < rows; ++below) {
      if (dirty(below)) {
        drawRow(plan, screen, view, below, 0, columns, -1);
      }
    }
    if (erased.bytes.size() < plan.bytes.size()) {
      plan = std::move(erased);
    }
    return;
  }
}

void FrameWriter::drawRow(Plan& plan, const Screen& screen, View view, int row, int from, int to,
                          int lastInk) const {
  for (int c = from; c < to; ++c) {
    const Cell wanted = shownForm(screen.cell(view.top + row, view.left + c));
    if (wanted == plan.terminal.cells[row][c]) {
      continue;
    }
    if (c > lastInk) {
      // The rest of the row is to be blank: an erase, or blanks where there are few to write.
      Plan erased = plan;
      eraseRowRest(erased, row, c, lastInk + 1);
      for (; c < to; ++c) {
        if (!(plan.terminal.cells[row][c] == Cell{})) {
          placeCursor(plan, row, c);
          writeCell(plan, row, c, Cell{});
        }
      }
      if (erased.bytes.size() < plan.bytes.size()) {
        plan = std::move(erased);
      }
      return;
    }
    placeCursor(plan, row, c);
    writeCell(plan, row, c, wanted);
  }
}

void FrameWriter::resetColours(Plan& plan) const {
  if (plan.terminal.attr != kNormalAttribute) {
    plan.bytes += sgrSequence(kNormalAttribute, colour);
    plan.terminal.attr = kNormalAttribute;
  }
}

void FrameWriter::scrollUp(Plan& plan, int lines) const {
  // Rows scrolled in take the current background on terminals that erase in colour.
  resetColours(plan);
  // Line feeds on the bottom row: every terminal scrolls by them, where a count (SU) is not
  // understood by all. The column does not matter.
  const bool placed = plan.terminal.row != kUnknown && plan.terminal.column != kUnknown;
  placeCursor(plan, shownSize.rows - 1, placed ? plan.terminal.column : 0);
  plan.bytes.append(static_cast<std::size_t>(lines), '\n');
  auto& cells = plan.terminal.cells;
  std::move(cells.begin() + lines, cells.begin() + rows, cells.begin());
  std::fill(cells.begin() + rows - lines, cells.begin() + rows, std::array<Cell, kColumns>{});
  // Everything moved: the cursor is hidden meanwhile.
  plan.runs.count = 2;
}

void FrameWriter::placeCheaper(Plan& plan, int row, int column, int otherRow,
                               int otherColumn) const {
  Plan other = plan;
  placeCursor(plan, row, column);
  placeCursor(other, otherRow, otherColumn);
  if (other.bytes.size() < plan.bytes.size()) {
    plan = std::move(other);
  }
}

void FrameWriter::eraseBelow(Plan& plan, int row, int column, int fromRow, int fromColumn) const {
  placeCheaper(plan, row, column, fromRow, fromColumn);
  resetColours(plan);
  plan.bytes += kEraseBelow;
  auto& cells = plan.terminal.cells;
  std::fill(cells[row].begin() + column, cells[row].end(), Cell{});
  for (int r = row + 1; r < kRows; ++r) {
    cells[r].fill(Cell{});
  }
  plan.runs.count = 2;
}

void FrameWriter::eraseRowRest(Plan& plan, int row, int column, int fromColumn) const {
  placeCheaper(plan, row, column, row, fromColumn);
  resetColours(plan);
  plan.bytes += kEraseLine;
  const int at = plan.terminal.column;
  std::fill(plan.terminal.cells[row].begin() + column, plan.terminal.cells[row].end(), Cell{});
  Runs& runs = plan.runs;
  if (!(runs.count > 0 && runs.row == row && runs.to == at)) {
    runs = Runs{runs.count + 1, row, at, at};
  }
}

std::string FrameWriter::forwardWithin(const Terminal& terminal, int row, int from, int to,
                                       bool& rewrote) const {
  rewrote = false;
  if (from == to) {
    return "";
  }
  // Rewriting a few unchanged cells in the current colours is shorter than a move over them;
  // they are unchanged because a row is brought up to date from left to right.
  std::string rewrite;
  bool canRewrite = true;
  for (int c = from; c < to && canRewrite; ++c) {
    canRewrite = terminal.cells[row][c].attr == terminal.attr;
    rewrite += cellGlyph(terminal.cells[row][c].ch, utf8);
  }
  std::string forward = "\x1b[" + count(to - from) + "C";
  rewrote = canRewrite && rewrite.size() <= forward.size();
  return rewrote ? rewrite : forward;
}

void FrameWriter::placeCursor(Plan& plan, int row, int column) const {
  Terminal& t = plan.terminal;
  if (t.row == row && t.column == column) {
    return;
  }
  std::string best = absoluteMove(row, column);
  // The first column of cells rewritten on the way, if the move rewrites any.
  int rewroteFrom = -1;
  if (t.row != kUnknown && t.column != kUnknown) {
    // Line feeds go straight down (output processing is off); the column stays.
    std::string vertical;
    if (row > t.row) {
      vertical = shorter(std::string(static_cast<std::size_t>(row - t.row), '\n'),
                         "\x1b[" + count(row - t.row) + "B");
    } else if (row < t.row) {
      vertical = "\x1b[" + count(t.row - row) + "A";
    }
    std::string along;
    int alongFrom = -1;
    bool rewrote = false;
    if (column > t.column) {
      along = forwardWithin(t, row, t.column, column, rewrote);
      alongFrom = rewrote ? t.column : -1;
    } else if (column < t.column) {
      along = std::string(static_cast<std::size_t>(t.column - column), '\b');
      const std::string toColumn = "\x1b[" + count(column + 1) + "G";
      if (toColumn.size() < along.size()) {
        along = toColumn;
      }
      const std::string fromStart = "\r" + forwardWithin(t, row, 0, column, rewrote);
      if (fromStart.size() < along.size()) {
        along = fromStart;
        alongFrom = rewrote ? 0 : -1;
      }
    }
    if (vertical.size() + along.size() < best.size()) {
      best = vertical + along;
      rewroteFrom = alongFrom;
    }
  }
  plan.bytes += best;
  if (rewroteFrom >= 0) {
    Runs& runs = plan.runs;
    if (runs.count > 0 && runs.row == row && runs.to == rewroteFrom) {
      runs.to = column;
    } else {
      runs = Runs{runs.count + 1, row, rewroteFrom, column};
    }
  }
  t.row = row;
  t.column = column;
}

void FrameWriter::writeCell(Plan& plan, int row, int column, Cell cell) const {
  Terminal& t = plan.terminal;
  if (t.attr != cell.attr) {
    plan.bytes += sgrSequence(cell.attr, colour);
    t.attr = cell.attr;
  }
  plan.bytes += cellGlyph(cell.ch, utf8);
  t.cells[row][column] = cell;
  Runs& runs = plan.runs;
  if (runs.count > 0 && runs.row == row && runs.to == column) {
    runs.to = column + 1;
  } else {
    runs = Runs{runs.count + 1, row, column, column + 1};
  }
  // Past the last column the terminal's cursor stays put or not, depending on the terminal:
  // the next write moves it explicitly.
  if (column + 1 < shownSize.columns) {
    t.column = column + 1;
  } else {
    t.row = kUnknown;
    t.column = kUnknown;
  }
}

void FrameWriter::finishCursor(Plan& plan, const Screen& screen, View view, bool final) const {
  if (final) {
    // The bytes that give the terminal back place the cursor and show it.
    return;
  }
  Terminal& t = plan.terminal;
  if (screen.cursorVisible()) {
    placeCursor(plan, screen.cursor().row - view.top, screen.cursor().column - view.left);
    if (t.cursor != Visibility::shown) {
      plan.bytes += kShowCursor;
      t.cursor = Visibility::shown;
    }
  } else if (t.cursor != Visibility::hidden) {
    plan.bytes += kHideCursor;
    t.cursor = Visibility::hidden;
  }
}

int FrameWriter::lowestUsedRow(const Screen& screen, View view) const {
  int lowest = -1;
  for (int r = rows - 1; r >= 0 && lowest < 0; --r) {
    for (int c = 0; c < columns; ++c) {
      if (!(shown.cells[r][c] == Cell{})) {
        lowest = r;
        break;
      }
    }
  }
  if (screen.cursorVisible()) {
    lowest = std::max(lowest, std::min(screen.cursor().row - view.top, rows - 1));
  }
  return lowest;
}

}  // namespace heliotab::console
