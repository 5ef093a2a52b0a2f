// The frame diff, the candidate frames and the cheapest of them, the cursor rule, and the
// sequences the frames are written with. Lengths are worked out before bytes are written, so
// that a choice between ways of sending costs arithmetic, not text.
#include "console/frame_writer.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "console/terminal_tables.hpp"

namespace heliotab::console {
namespace {

// SGR 0 (its first 4 bytes) before the erase, so that erased cells take the default colours
// that attribute 7 stands for. Autowrap is the terminal session's: it is off whenever a frame is
// drawn.
// Home and an erase to the end of the screen: the clear of every terminal's entry, where the
// erase of the whole screen (ESC [ 2 J) is not.
constexpr std::string_view kClearAll = "\x1b[0m\x1b[H\x1b[J";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Erase from the cursor to the end of the line, and to the end of the screen.
constexpr std::string_view kEraseLine = "\x1b[K";
constexpr std::string_view kEraseBelow = "\x1b[J";
// A tab stop set at the cursor's column (HTS), the one there cleared (TBC 0), and every stop
// cleared (TBC 3).
constexpr std::string_view kSetTabStop = "\x1bH";
constexpr std::string_view kClearTabStops = "\x1b[3g";

// The cursor stays visible through a frame of at most this many bytes: one write that the
// terminal takes in one read and paints whole.
constexpr std::size_t kShortFrame = 512;
// An echo's cursor may stand this far past the run of cells written (the blanks that end a
// prompt are not written).
constexpr int kEchoReach = 2;
constexpr std::size_t kFrameRoom = 1024;
// The longest glyph a cell is sent as (UTF-8 of the basic plane).
constexpr std::size_t kLongestGlyph = 3;

int digits(int n) {
  int count = 1;
  for (; n >= 10; n /= 10) {
    ++count;
  }
  return count;
}

// A control sequence's count: 1 is the default and is left out.
int countLength(int n) {
  return n > 1 ? digits(n) : 0;
}

// A cursor move's bytes, gathered before they go into the frame in one piece. A relative move,
// with the cells it rewrites, is chosen only where it is shorter than the absolute one, which
// has at most 8 bytes.
class MoveText {
 public:
  void put(char c) {
    assert(length < text.size());
    text[length++] = c;
  }
  void put(std::string_view bytes) {
    assert(length + bytes.size() <= text.size());
    std::memcpy(text.data() + length, bytes.data(), bytes.size());
    length += bytes.size();
  }
  void put(char c, int count) {
    for (int k = 0; k < count; ++k) {
      put(c);
    }
  }
  void number(int n) {
    length = static_cast<std::size_t>(
        std::to_chars(text.data() + length, text.data() + text.size(), n).ptr - text.data());
  }
  void sendTo(std::string& out) {
    out.append(text.data(), length);
    length = 0;
  }

 private:
  std::array<char, 32> text;
  std::size_t length = 0;
};

void appendCount(MoveText& out, int n) {
  if (n > 1) {
    out.number(n);
  }
}

// ESC [ count final.
void appendSequence(MoveText& out, int n, char final) {
  out.put('\x1b');
  out.put('[');
  appendCount(out, n);
  out.put(final);
}

int sequenceLength(int n) {
  return 3 + countLength(n);
}

// The first cell from `from` on, before `to`, that `have` does not show as `want` has it; `to`
// where there is none. Four cells are compared at a time, and the first that differs among
// them is read from the lowest bit that differs.
int firstChange(const std::array<Cell, kColumns>& want, const std::array<Cell, kColumns>& have,
                int from, int to) {
  static_assert(sizeof(Cell) == 2);
  int c = from;
  for (; c + 4 <= to; c += 4) {
    std::uint64_t wanted = 0;
    std::uint64_t shown = 0;
    std::memcpy(&wanted, &want[c], sizeof wanted);
    std::memcpy(&shown, &have[c], sizeof shown);
    if (wanted != shown) {
      const std::uint64_t differ = wanted ^ shown;
      if constexpr (std::endian::native == std::endian::little) {
        return c + std::countr_zero(differ) / 16;
      } else {
        return c + std::countl_zero(differ) / 16;
      }
    }
  }
  for (; c < to; ++c) {
    if (!(want[c] == have[c])) {
      return c;
    }
  }
  return to;
}

// One past the last cell before `to` in which the two rows differ; 0 where none does. Four
// cells are compared at a time, from the end.
int endOfChange(const std::array<Cell, kColumns>& want, const std::array<Cell, kColumns>& have,
                int to) {
  int c = to;
  for (; c % 4 != 0; --c) {
    if (!(want[c - 1] == have[c - 1])) {
      return c;
    }
  }
  for (; c >= 4; c -= 4) {
    std::uint64_t wanted = 0;
    std::uint64_t shown = 0;
    std::memcpy(&wanted, &want[c - 4], sizeof wanted);
    std::memcpy(&shown, &have[c - 4], sizeof shown);
    if (wanted != shown) {
      const std::uint64_t differ = wanted ^ shown;
      if constexpr (std::endian::native == std::endian::little) {
        return c - 4 + (63 - std::countl_zero(differ)) / 16 + 1;
      } else {
        return c - 4 + (3 - std::countr_zero(differ) / 16) + 1;
      }
    }
  }
  return 0;
}

constexpr std::array<Cell, kColumns> kBlankRow{};

int absoluteMoveLength(int row, int column) {
  return 3 + countLength(row + 1) + (column > 0 ? 1 + digits(column + 1) : 0);
}

void appendAbsoluteMove(MoveText& out, int row, int column) {
  out.put('\x1b');
  out.put('[');
  appendCount(out, row + 1);
  if (column > 0) {
    out.put(';');
    out.number(column + 1);
  }
  out.put('H');
}

}  // namespace

struct FrameWriter::Move {
  enum class Vertical { kNone, kLineFeeds, kDown, kUp };
  enum class Along { kNone, kForward, kRewrite, kBackspaces, kToColumn, kFromStart, kTabs };
  bool absolute = true;
  Vertical vertical = Vertical::kNone;
  int verticalCount = 0;
  Along along = Along::kNone;
  int alongCount = 0;
  // Kind kFromStart: a carriage return, then a rewrite of the cells before the column (true) or
  // a move forward over them.
  bool rewriteFromStart = false;
  // Kind kTabs: tabs to the stop at column `tabStop`, then a rewrite of the cells up to the
  // column (rewriteFromStart) or a move forward over them.
  int tabHops = 0;
  int tabStop = 0;
  int length = 0;
};

int FrameWriter::Wanted::inkEnd(int row) const {
  int& end = inkEnds[row];
  if (end < 0) {
    end = endOfChange(kBlankRow, this->row(row), columns);
  }
  return end;
}

FrameWriter::FrameWriter(bool utf8, bool colour, WriterLevers levers)
    : FrameWriter(
          utf8, TerminalCapabilities{.colours = colour ? ColourForm::kSixteen : ColourForm::kNone},
          levers) {}

FrameWriter::FrameWriter(bool utf8, const TerminalCapabilities& terminal, WriterLevers levers)
    : columnMove(terminal.columnMove), cursorVisibility(terminal.cursorVisibility), levers(levers) {
  // The terminal's own stops at every eighth column, and the writer's own.
  std::array<bool, kColumns> stop{};
  for (int c = kTabStop; c < kColumns; c += kTabStop) {
    stop[c] = true;
  }
  for (const int c : kSetTabStops) {
    stop[c] = true;
  }
  int count = 0;
  int last = 0;
  for (int c = 0; c < kColumns; ++c) {
    if (stop[c]) {
      ++count;
      last = c;
    }
    stopsUpTo[c] = count;
    lastStopAtOrBefore[c] = last;
  }
  for (int code = 0; code < 256; ++code) {
    glyphs[code] = cellGlyph(static_cast<std::uint8_t>(code), utf8);
    renditions[code] = sgrSequence(static_cast<std::uint8_t>(code), terminal.colours);
    assert(glyphs[code].size() <= kLongestGlyph);
  }
}

std::string FrameWriter::update(const Screen& screen, TerminalSize size, bool repaint) {
  return present(screen, size, repaint, false);
}

std::string FrameWriter::finalUpdate(const Screen& screen, TerminalSize size, bool repaint) {
  return present(screen, size, repaint, true);
}

FrameWriter::Plan& FrameWriter::cheapest(std::initializer_list<Plan*> candidates) {
  Plan* best = nullptr;
  for (Plan* plan : candidates) {
    if (plan != nullptr && (best == nullptr || plan->bytes.size() < best->bytes.size())) {
      best = plan;
    }
  }
  return *best;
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
  givingBack = final && levers.tabStops;
  tabsCount = levers.tabStops && !givingBack;

  Plan plan{std::string(), shown, Strokes{}};
  if (fresh) {
    plan.bytes = kClearAll;
    plan.terminal = Terminal{};
    plan.terminal.attr = kNormalAttribute;
    plan.terminal.row = 0;
    plan.terminal.column = 0;
    plan.strokes.swept = true;
    if (tabsCount) {
      setTabStops(plan);
    }
  }
  if (givingBack) {
    // Every stop cleared first; the text of the frame sets the eighth columns it passes.
    plan.bytes += kClearTabStops;
  }
  // A present that finds the model as it was drawn skips the diff and at most moves the cursor.
  const bool unchanged = !fresh && view == shownView && screen.changeCount() == seenChanges;
  if (!unchanged) {
    target.reset(screen, view, columns);
    const Wanted& wanted = target;
    const bool moved = fresh || view != shownView || screen.scrollCount() != seenScrolls;
    Plan direct = drawnOver(plan, screen, wanted, moved);
    // Where the model scrolled, or the view moved down, the terminal can scroll the rows it
    // shows; the rest is drawn as usual.
    const std::uint64_t scrolled = screen.scrollCount() - seenScrolls;
    const std::uint64_t shift = scrolled + static_cast<std::uint64_t>(view.top - shownView.top);
    std::optional<Plan> scrolling;
    if (!fresh && view.left == shownView.left && shift > 0 && shift < std::uint64_t(rows)) {
      scrolling = scrolledBy(plan, screen, wanted, static_cast<int>(shift));
    }
    Plan* best = &cheapest({&direct, scrolling ? &*scrolling : nullptr});
    // Where most of the screen changed, clearing it and drawing the text alone may be shorter.
    std::optional<Plan> cleared;
    if (!fresh && best->bytes.size() > kClearAll.size() + std::size_t(rows * columns) / 4 &&
        best->bytes.size() > clearedFloor(plan, wanted, best->bytes.size())) {
      cleared = drawnOnCleared(plan, screen, wanted);
    }
    plan = std::move(cheapest({best, cleared ? &*cleared : nullptr}));
  }
  if (givingBack) {
    finishGivingBack(plan);
  }

  if (cursorVisibility && !cursorStaysVisible(plan, screen, view, final) &&
      plan.terminal.cursor != Visibility::hidden) {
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

namespace {

// Every stop cleared (TBC 3), then one set (HTS) at each column before `columns` that `at`
// says has one; the cursor is left on its row at the last of them. The first stop is reached by
// a move to its column, each further one by the shorter of that and a move forward. Past
// kWidestTabStops no stop is set again: no terminal is that wide.
std::string tabStopsAt(int columns, bool (*at)(int column)) {
  std::string bytes(kClearTabStops);
  int last = -1;
  for (int c = 1; c < std::min(columns, kWidestTabStops); ++c) {
    if (at(c)) {
      MoveText text;
      if (last >= 0 && sequenceLength(c - last) < sequenceLength(c + 1)) {
        appendSequence(text, c - last, 'C');
      } else {
        appendSequence(text, c + 1, 'G');
      }
      text.sendTo(bytes);
      bytes += kSetTabStop;
      last = c;
    }
  }
  return bytes;
}

bool writersStop(int column) {
  return column % kTabStop == 0 ||
         std::find(kSetTabStops.begin(), kSetTabStops.end(), column) != kSetTabStops.end();
}

}  // namespace

void FrameWriter::setTabStops(Plan& plan) const {
  // The stops are set whole, whatever the terminal had: the tabs of every frame count on them.
  // A repaint sets them again, for the width it is drawn at.
  plan.bytes += tabStopsAt(shownSize.columns, writersStop);
  plan.terminal.column = kUnknown;
  plan.terminal.row = kUnknown;
}

void FrameWriter::finishGivingBack(Plan& plan) const {
  Terminal& t = plan.terminal;
  MoveText text;
  for (int c = kTabStop; c < std::min(shownSize.columns, kWidestTabStops); c += kTabStop) {
    if (c < kColumns && (plan.stopsBack >> (c / kTabStop) & 1) != 0) {
      continue;
    }
    // The move keeps the row; a column is reached forward where that is shorter.
    if (t.column != kUnknown && c > t.column &&
        sequenceLength(c - t.column) < sequenceLength(c + 1)) {
      appendSequence(text, c - t.column, 'C');
    } else {
      appendSequence(text, c + 1, 'G');
    }
    text.put(kSetTabStop);
    text.sendTo(plan.bytes);
    t.column = c;
  }
  if (t.column >= kColumns) {
    // Past the model's columns the writer keeps no cells: the next move is an absolute one.
    t.column = kUnknown;
  }
}

std::string tabStopsGivenBack(int columns) {
  // Every stop cleared and one set at every eighth column, as terminals start: terminfo names
  // no sequence that clears one stop alone, so the writer's own are cleared with the rest.
  return tabStopsAt(columns, [](int column) { return column % kTabStop == 0; });
}

FrameWriter::Plan FrameWriter::drawnOver(const Plan& start, const Screen& screen,
                                         const Wanted& wanted, bool allRows) const {
  Plan plan = start;
  // A page is some 700 bytes: room for it without growing the text on the way.
  plan.bytes.reserve(kFrameRoom);
  drawRows(plan, screen, wanted, allRows);
  return plan;
}

FrameWriter::Plan FrameWriter::scrolledBy(const Plan& start, const Screen& screen,
                                          const Wanted& wanted, int lines) const {
  Plan plan = start;
  // A page is some 700 bytes: room for it without growing the text on the way.
  plan.bytes.reserve(kFrameRoom);
  scrollUp(plan, lines);
  drawRows(plan, screen, wanted, true);
  return plan;
}

FrameWriter::Plan FrameWriter::drawnOnCleared(const Plan& start, const Screen& screen,
                                              const Wanted& wanted) const {
  Plan plan = start;
  // A page is some 700 bytes: room for it without growing the text on the way.
  plan.bytes.reserve(kFrameRoom);
  // The colours are reset first only where they are not the defaults already.
  plan.bytes += start.terminal.attr == kNormalAttribute ? kClearAll.substr(4) : kClearAll;
  plan.terminal.cells = {};
  plan.terminal.attr = kNormalAttribute;
  plan.terminal.row = 0;
  plan.terminal.column = 0;
  plan.strokes.swept = true;
  drawRows(plan, screen, wanted, true);
  return plan;
}

// The cursor rule. The cursor stays visible through an echo: one run of cells on one row, the
// cursor ending on it or just after it (past the blanks that end a prompt, which are not
// written); at the end of the run any one run is an echo, as the bytes that give the terminal
// back place the cursor. It also stays through a short frame (a range message and the question
// again, a few prompts): one write that the terminal takes in one read and paints whole. A
// longer frame (a page), or one that sweeps the screen, may reach the terminal in parts, and
// the cursor would flicker across the screen meanwhile.
bool FrameWriter::cursorStaysVisible(const Plan& plan, const Screen& screen, View view,
                                     bool final) const {
  const Strokes& strokes = plan.strokes;
  const CursorPosition cursor = screen.cursor();
  const bool echo = !strokes.swept &&
                    (strokes.count == 0 ||
                     (strokes.count == 1 &&
                      (final || (screen.cursorVisible() && cursor.row - view.top == strokes.row &&
                                 cursor.column - view.left >= strokes.from &&
                                 cursor.column - view.left <= strokes.to + kEchoReach))));
  const bool shortFrame = !final && screen.cursorVisible() && plan.bytes.size() <= kShortFrame;
  return echo || shortFrame;
}

void FrameWriter::drawRows(Plan& plan, const Screen& screen, const Wanted& wanted,
                           bool allRows) const {
  // The first cell that must change and from which on everything is to be blank: there an
  // erase to the end of the screen may do the rest. The erase may start there or anywhere back
  // to the cell after the last one with text, as the cells between are blank already:
  // `blankRow`, `blankColumn`.
  int eraseRow = -1;
  int eraseColumn = 0;
  int blankRow = 0;
  int blankColumn = 0;
  int lastText = rows - 1;
  while (lastText >= 0 && wanted.inkEnd(lastText) == 0) {
    --lastText;
  }
  if (lastText >= 0) {
    const int inkEnd = wanted.inkEnd(lastText);
    blankRow = inkEnd < columns ? lastText : lastText + 1;
    blankColumn = inkEnd < columns ? inkEnd : 0;
  }
  for (int r = std::max(lastText, 0); r < rows; ++r) {
    const int from = r == lastText ? wanted.inkEnd(r) : 0;
    const int c = firstChange(kBlankRow, plan.terminal.cells[r], from, columns);
    if (c < columns) {
      eraseRow = r;
      eraseColumn = c;
      break;
    }
  }
  const int top = wanted.top();
  const auto dirty = [&](int r) { return allRows || screen.rowChange(top + r) > seenChanges; };
  for (int r = 0; r < rows; ++r) {
    if (!dirty(r)) {
      continue;
    }
    if (r != eraseRow) {
      drawRow(plan, wanted, r, 0, columns);
      continue;
    }
    drawRow(plan, wanted, r, 0, eraseColumn);
    // From here the rows are drawn out, and kept unless an erase to the end of the screen is
    // shorter.
    const std::size_t mark = plan.bytes.size();
    const std::size_t eraseLength =
        cheaperMoveLength(plan.terminal, r, eraseColumn, blankRow, blankColumn) +
        resetLength(plan.terminal) + kEraseBelow.size();
    const Terminal before = plan.terminal;
    const Strokes strokesBefore = plan.strokes;
    const std::uint16_t stopsBefore = plan.stopsBack;
    drawRow(plan, wanted, r, eraseColumn, columns);
    for (int below = r + 1; below < rows; ++below) {
      if (dirty(below)) {
        drawRow(plan, wanted, below, 0, columns);
      }
    }
    if (eraseLength < plan.bytes.size() - mark) {
      plan.bytes.resize(mark);
      plan.terminal = before;
      plan.strokes = strokesBefore;
      plan.stopsBack = stopsBefore;
      eraseBelow(plan, r, eraseColumn, blankRow, blankColumn);
    }
    return;
  }
}

void FrameWriter::drawRow(Plan& plan, const Wanted& wanted, int row, int from, int to) const {
  auto& have = plan.terminal.cells[row];
  const auto& want = wanted.row(row);
  const int lastInk = wanted.inkEnd(row) - 1;
  for (int c = firstChange(want, have, from, to); c < to; c = firstChange(want, have, c + 1, to)) {
    if (c > lastInk) {
      // The rest of the row is to be blank: an erase, or blanks where there are few to write.
      // The blanks are written and kept unless the erase is shorter.
      const std::size_t eraseLength = cheaperMoveLength(plan.terminal, row, c, row, lastInk + 1) +
                                      resetLength(plan.terminal) + kEraseLine.size();
      const std::size_t mark = plan.bytes.size();
      const Terminal& t = plan.terminal;
      const int attr = t.attr;
      const int penRow = t.row;
      const int penColumn = t.column;
      const Strokes strokesBefore = plan.strokes;
      const auto rowBefore = have;
      const int first = c;
      for (; c < to; ++c) {
        if (!(have[c] == Cell{})) {
          placeCursor(plan, row, c);
          writeCell(plan, row, c, Cell{});
        }
      }
      if (eraseLength < plan.bytes.size() - mark) {
        plan.bytes.resize(mark);
        plan.terminal.attr = attr;
        plan.terminal.row = penRow;
        plan.terminal.column = penColumn;
        plan.strokes = strokesBefore;
        have = rowBefore;
        eraseRowRest(plan, row, first, lastInk + 1);
      }
      return;
    }
    placeCursor(plan, row, c);
    // The changed cells from here to the first one shown already, or to the end of the row's
    // text, go out as one run.
    const int last = std::min(to, lastInk + 1);
    int end = c + 1;
    for (;;) {
      while (end < last && !(want[end] == have[end])) {
        ++end;
      }
      // One cell shown already between two changed ones, in the run's colours and one byte
      // long: the move over it would rewrite it, the shortest way, so the run takes it in.
      if (end + 1 < last && !(want[end + 1] == have[end + 1]) &&
          have[end].attr == want[end - 1].attr && glyphs[have[end].ch].size() == 1) {
        end += 2;
        continue;
      }
      break;
    }
    writeCells(plan, row, c, end, want);
    c = end - 1;
  }
}

std::size_t FrameWriter::resetLength(const Terminal& terminal) const {
  return terminal.attr != kNormalAttribute ? renditions[kNormalAttribute].size() : 0;
}

void FrameWriter::resetColours(Plan& plan) const {
  if (plan.terminal.attr != kNormalAttribute) {
    plan.bytes += renditions[kNormalAttribute];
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
  plan.strokes.swept = true;
}

int FrameWriter::moveLength(const Terminal& terminal, int row, int column) const {
  if (terminal.row == row && terminal.column == column) {
    return 0;
  }
  return planMove(terminal, row, column).length;
}

int FrameWriter::cheaperMoveLength(const Terminal& terminal, int row, int column, int otherRow,
                                   int otherColumn) const {
  return std::min(moveLength(terminal, row, column), moveLength(terminal, otherRow, otherColumn));
}

void FrameWriter::placeCheaper(Plan& plan, int row, int column, int otherRow,
                               int otherColumn) const {
  if (moveLength(plan.terminal, otherRow, otherColumn) < moveLength(plan.terminal, row, column)) {
    placeCursor(plan, otherRow, otherColumn);
  } else {
    placeCursor(plan, row, column);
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
  plan.strokes.swept = true;
}

void FrameWriter::eraseRowRest(Plan& plan, int row, int column, int fromColumn) const {
  placeCheaper(plan, row, column, row, fromColumn);
  resetColours(plan);
  plan.bytes += kEraseLine;
  const int at = plan.terminal.column;
  std::fill(plan.terminal.cells[row].begin() + column, plan.terminal.cells[row].end(), Cell{});
  addStroke(plan.strokes, row, at, at);
}

int FrameWriter::rewriteLength(const Terminal& terminal, int row, int from, int to) const {
  // Rewriting a few unchanged cells in the current colours is shorter than a move over them;
  // they are unchanged because a row is brought up to date from left to right.
  int length = 0;
  for (int c = from; c < to; ++c) {
    const Cell cell = terminal.cells[row][c];
    if (cell.attr != terminal.attr) {
      return -1;
    }
    length += static_cast<int>(glyphs[cell.ch].size());
  }
  return length;
}

FrameWriter::Move FrameWriter::planMove(const Terminal& t, int row, int column) const {
  Move move;
  move.length = absoluteMoveLength(row, column);
  if (t.row == kUnknown || t.column == kUnknown) {
    return move;
  }
  Move relative;
  relative.absolute = false;
  int vertical = 0;
  if (row > t.row) {
    // Line feeds go straight down (output processing is off); the column stays.
    const int n = row - t.row;
    relative.verticalCount = n;
    if (sequenceLength(n) < n) {
      relative.vertical = Move::Vertical::kDown;
      vertical = sequenceLength(n);
    } else {
      relative.vertical = Move::Vertical::kLineFeeds;
      vertical = n;
    }
  } else if (row < t.row) {
    relative.vertical = Move::Vertical::kUp;
    relative.verticalCount = t.row - row;
    vertical = sequenceLength(t.row - row);
  }
  int along = 0;
  if (column > t.column) {
    const int n = column - t.column;
    // Every glyph is at least a byte: a rewrite of more cells than the move forward has bytes
    // is never the shorter, and is not worked out.
    const int rewrite = n <= sequenceLength(n) ? rewriteLength(t, row, t.column, column) : -1;
    relative.alongCount = n;
    if (rewrite >= 0 && rewrite <= sequenceLength(n)) {
      relative.along = Move::Along::kRewrite;
      along = rewrite;
    } else {
      relative.along = Move::Along::kForward;
      along = sequenceLength(n);
    }
    if (tabsCount) {
      // Tabs to the last stop at or before the column, then the rest as above. Tabs pass over
      // cells without writing them, and never wrap.
      const int last = lastStopAtOrBefore[std::min(column, shownSize.columns - 1)];
      const int hops = last > t.column ? stopsUpTo[last] - stopsUpTo[t.column] : 0;
      if (hops > 0) {
        const int rest = column - last;
        int restLength = 0;
        bool restRewrite = false;
        if (rest > 0) {
          const int restRewriteLength =
              rest <= sequenceLength(rest) ? rewriteLength(t, row, last, column) : -1;
          restRewrite = restRewriteLength >= 0 && restRewriteLength <= sequenceLength(rest);
          restLength = restRewrite ? restRewriteLength : sequenceLength(rest);
        }
        if (hops + restLength < along) {
          relative.along = Move::Along::kTabs;
          relative.tabHops = hops;
          relative.tabStop = last;
          relative.rewriteFromStart = restRewrite;
          along = hops + restLength;
        }
      }
    }
  } else if (column < t.column) {
    relative.along = Move::Along::kBackspaces;
    relative.alongCount = t.column - column;
    along = t.column - column;
    if (columnMove && sequenceLength(column + 1) < along) {
      relative.along = Move::Along::kToColumn;
      along = sequenceLength(column + 1);
    }
    int fromStart = 1;
    bool rewriteFromStart = false;
    if (column > 0) {
      const int rewrite = column <= sequenceLength(column) ? rewriteLength(t, row, 0, column) : -1;
      rewriteFromStart = rewrite >= 0 && rewrite <= sequenceLength(column);
      fromStart += rewriteFromStart ? rewrite : sequenceLength(column);
    }
    if (fromStart < along) {
      relative.along = Move::Along::kFromStart;
      relative.rewriteFromStart = rewriteFromStart;
      along = fromStart;
    }
  }
  if (vertical + along < move.length) {
    relative.length = vertical + along;
    return relative;
  }
  return move;
}

void FrameWriter::moveCursor(Plan& plan, int row, int column) const {
  writeMove(plan, planMove(plan.terminal, row, column), row, column);
}

void FrameWriter::writeMove(Plan& plan, const Move& move, int row, int column) const {
  Terminal& t = plan.terminal;
  std::string& out = plan.bytes;
  MoveText text;
  const auto rewrite = [&](int from, int to) {
    for (int c = from; c < to; ++c) {
      if (givingBack && c % kTabStop == 0 && c > 0) {
        text.put(kSetTabStop);
        plan.stopsBack = static_cast<std::uint16_t>(plan.stopsBack | 1u << (c / kTabStop));
      }
      text.put(glyphs[t.cells[row][c].ch]);
    }
    addStroke(plan.strokes, row, from, column);
  };
  if (move.absolute) {
    appendAbsoluteMove(text, row, column);
  } else {
    switch (move.vertical) {
      case Move::Vertical::kNone:
        break;
      case Move::Vertical::kLineFeeds:
        text.put('\n', move.verticalCount);
        break;
      case Move::Vertical::kDown:
        appendSequence(text, move.verticalCount, 'B');
        break;
      case Move::Vertical::kUp:
        appendSequence(text, move.verticalCount, 'A');
        break;
    }
    switch (move.along) {
      case Move::Along::kNone:
        break;
      case Move::Along::kForward:
        appendSequence(text, move.alongCount, 'C');
        break;
      case Move::Along::kRewrite:
        rewrite(t.column, column);
        break;
      case Move::Along::kTabs:
        text.put('\t', move.tabHops);
        if (move.rewriteFromStart) {
          rewrite(move.tabStop, column);
        } else if (column > move.tabStop) {
          appendSequence(text, column - move.tabStop, 'C');
        }
        break;
      case Move::Along::kBackspaces:
        text.put('\b', move.alongCount);
        break;
      case Move::Along::kToColumn:
        appendSequence(text, column + 1, 'G');
        break;
      case Move::Along::kFromStart:
        text.put('\r');
        if (move.rewriteFromStart) {
          rewrite(0, column);
        } else if (column > 0) {
          appendSequence(text, column, 'C');
        }
        break;
    }
  }
  text.sendTo(out);
  t.row = row;
  t.column = column;
}

void FrameWriter::writeCell(Plan& plan, int row, int column, Cell cell) const {
  Terminal& t = plan.terminal;
  if (t.attr != cell.attr) {
    plan.bytes += renditions[cell.attr];
    t.attr = cell.attr;
  }
  plan.bytes += glyphs[cell.ch];
  t.cells[row][column] = cell;
  addStroke(plan.strokes, row, column, column + 1);
  // Past the last column the terminal's cursor stays put or not, depending on the terminal:
  // the next write moves it explicitly.
  if (column + 1 < shownSize.columns) {
    t.column = column + 1;
  } else {
    t.row = kUnknown;
    t.column = kUnknown;
  }
}

void FrameWriter::writeCells(Plan& plan, int row, int from, int to,
                             const std::array<Cell, kColumns>& want) const {
  Terminal& t = plan.terminal;
  // The glyphs gather here and go into the frame at each change of colours and at the end.
  std::array<char, kColumns * kLongestGlyph> text;
  std::size_t length = 0;
  // While the stops are given back, one is set at each eighth column the run reaches, before
  // its cell is written.
  int stop = givingBack ? std::max(kTabStop, (from + kTabStop - 1) / kTabStop * kTabStop) : to;
  for (int c = from; c < to; ++c) {
    const Cell cell = want[c];
    if (c == stop) {
      plan.bytes.append(text.data(), length);
      length = 0;
      plan.bytes += kSetTabStop;
      plan.stopsBack = static_cast<std::uint16_t>(plan.stopsBack | 1u << (c / kTabStop));
      stop += kTabStop;
    }
    if (t.attr != cell.attr) {
      plan.bytes.append(text.data(), length);
      length = 0;
      plan.bytes += renditions[cell.attr];
      t.attr = cell.attr;
    }
    const std::string_view glyph = glyphs[cell.ch];
    if (glyph.size() == 1) {
      text[length++] = glyph[0];
    } else {
      std::memcpy(text.data() + length, glyph.data(), glyph.size());
      length += glyph.size();
    }
  }
  plan.bytes.append(text.data(), length);
  std::copy(want.begin() + from, want.begin() + to, t.cells[row].begin() + from);
  addStroke(plan.strokes, row, from, to);
  // Past the last column the terminal's cursor stays put or not, depending on the terminal:
  // the next write moves it explicitly.
  if (to < shownSize.columns) {
    t.column = to;
  } else {
    t.row = kUnknown;
    t.column = kUnknown;
  }
}

std::size_t FrameWriter::clearedFloor(const Plan& start, const Wanted& wanted,
                                      std::size_t enough) const {
  std::size_t floor =
      start.bytes.size() + kClearAll.size() - (start.terminal.attr == kNormalAttribute ? 4 : 0);
  // A move costs at least one byte, and a gap on a row at least the fewer of its cells (a
  // rewrite of blanks) and three (the shortest control sequence).
  constexpr int kShortestSequence = 3;
  for (int r = 0; r < rows && floor < enough; ++r) {
    const auto& cells = wanted.row(r);
    const int end = wanted.inkEnd(r);
    int gap = -1;  // no text yet on the row
    for (int c = 0; c < end; ++c) {
      const Cell cell = cells[c];
      if (cell == Cell{}) {
        gap += gap >= 0 ? 1 : 0;
        continue;
      }
      if (gap < 0) {
        floor += (r > 0 || c > 0) ? 1 : 0;
      } else {
        floor += static_cast<std::size_t>(std::min(gap, kShortestSequence));
      }
      gap = 0;
      floor += glyphs[cell.ch].size();
    }
  }
  return floor;
}

void FrameWriter::finishCursor(Plan& plan, const Screen& screen, View view, bool final) const {
  if (final) {
    // The bytes that give the terminal back place the cursor and show it.
    return;
  }
  Terminal& t = plan.terminal;
  if (!cursorVisibility) {
    // A terminal that cannot hide its cursor shows it where the model has it, while shown.
    if (screen.cursorVisible()) {
      placeCursor(plan, screen.cursor().row - view.top, screen.cursor().column - view.left);
    }
    return;
  }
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
    if (firstChange(kBlankRow, shown.cells[r], 0, columns) < columns) {
      lowest = r;
    }
  }
  if (screen.cursorVisible()) {
    lowest = std::max(lowest, std::min(screen.cursor().row - view.top, rows - 1));
  }
  return lowest;
}

}  // namespace heliotab::console
