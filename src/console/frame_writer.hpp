// Turns the screen model into the bytes that bring a terminal up to date: the display that
// tracks the damage (what the terminal shows, and which of the model's rows changed since) over
// the encoding of moves, attributes and glyphs. It sends only the cells that differ. It makes
// the candidate frames explicit (the cells drawn over what is shown, the same after scrolling
// the terminal where the model scrolled or the view moved down, the text drawn on a cleared
// screen where most of it changed) and sends the cheapest; within a frame every choice (a cursor
// move, a rewrite of cells passed over, an erase to the end of a row or of the screen) is taken
// by the length of each way, worked out before any of it is written. The cursor is hidden while
// cells are written unless the cursor rule lets it stay (an echo, a short frame). On a terminal
// smaller than the model it shows the part that fits, shifted so that the cursor and the text
// just before it are visible, and never writes past the terminal's edge. Pure: no I/O; the
// bytes reach a terminal through whatever channel its platform gives.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/screen.hpp"
#include "console/terminal_capabilities.hpp"
#include "console/view.hpp"

namespace heliotab::console {

// Ways of sending that not every terminal takes; without them the writer sends what every
// terminal it draws on takes, and leaves the terminal's settings as they are.
struct WriterLevers {
  // The cursor goes on by tabs. Each repaint sets the terminal's tab stops (TBC, HTS): one at
  // every eighth column, as terminals start, and one at each of kSetTabStops. The last frame
  // gives the stops back (every eighth column alone), setting them as its text passes their
  // columns; a way out before it sends the bytes of tabStopsGivenBack.
  bool tabStops = false;
};

// The stops set besides those at every eighth column: the columns where the report's rows most
// often go on after a stretch of cells that stay (the hour of the GMT and of the local time,
// the elevation and the azimuth).
inline constexpr std::array<int, 4> kSetTabStops{3, 12, 35, 47};
static_assert(
    [] {
      for (std::size_t k = 0; k < kSetTabStops.size(); ++k) {
        if (kSetTabStops[k] % kTabStop == 0 || (k > 0 && kSetTabStops[k] <= kSetTabStops[k - 1])) {
          return false;
        }
      }
      return true;
    }(),
    "the writer's stops lie between the terminal's own, in order");
// The columns whose stops are set: the first 1024 (the restore's bytes stay within 1.5 KiB).
inline constexpr int kWidestTabStops = 1024;

// The bytes that give a terminal of `columns` columns its tab stops back after a repaint set
// them: every stop cleared (TBC) and one set (HTS) at every eighth column. They leave the cursor
// on its row: the bytes that give the terminal back place it afterwards.
std::string tabStopsGivenBack(int columns);

class FrameWriter {
 public:
  // `colour` false: attributes in monochrome (NO_COLOR).
  explicit FrameWriter(bool utf8, bool colour = true, WriterLevers levers = {});
  // For a terminal with these capabilities: its colour form, and a move to a column
  // (ESC [ n G) and the cursor hidden while cells are written only where it has them.
  FrameWriter(bool utf8, const TerminalCapabilities& terminal, WriterLevers levers = {});

  // The bytes that make the terminal show `screen`. `repaint` says the terminal's contents are
  // unknown (first frame, after a stop): it is cleared and drawn from scratch, as it is when
  // the size differs from the last frame's. An unchanged screen gives no bytes. The writer
  // follows one screen (and copies of it): it skips the rows whose change count says they are
  // as it last drew them.
  std::string update(const Screen& screen, TerminalSize size, bool repaint);
  // The frame before the terminal is given back: the cells as `update` draws them, the cursor
  // left to the bytes that give the terminal back (they show it and move it below the text).
  // Where the frames set the tab stops, this one gives them back: afterwards the terminal has
  // one at every eighth column and no other.
  std::string finalUpdate(const Screen& screen, TerminalSize size, bool repaint);

  // Where the last frame put the model on the terminal.
  View view() const { return shownView; }
  // The terminal row on which the shell may go on after the last frame: below the lowest row
  // that shows text and below the cursor's row. It equals the terminal's height when that row
  // is past its bottom.
  int leaveRow() const { return leave; }

 private:
  static constexpr int kUnknown = -1;
  enum class Visibility { unknown, hidden, shown };

  // What the terminal shows and where its cursor and colours stand.
  struct Terminal {
    std::array<std::array<Cell, kColumns>, kRows> cells{};
    int attr = kUnknown;
    int row = kUnknown;
    int column = kUnknown;
    Visibility cursor = Visibility::unknown;
  };

  // What a frame does to the terminal, as the cursor rule sees it: the runs of cells written
  // since the last cursor move that broke a run (an echo is one such run), and whether it swept
  // the screen (a clear, a scroll, an erase to the end of the screen), which is never an echo.
  struct Strokes {
    int count = 0;
    int row = kUnknown;
    int from = 0;
    int to = 0;
    bool swept = false;
  };

  // One candidate frame: the bytes that bring the terminal up to date and the state they leave.
  struct Plan {
    std::string bytes;
    Terminal terminal;
    Strokes strokes;
    // While the stops are given back: the eighth columns whose stop is set again, bit k for
    // column 8k.
    std::uint16_t stopsBack = 0;
  };

  // The cells the model wants on the terminal, as shown there (code 0 as a blank), and for each
  // row the column after its last cell that is not blank, worked out once a frame when first
  // asked for and read by every candidate.
  // The writer keeps one and sets it up for each frame, so that its rows are not made anew.
  class Wanted {
   public:
    void reset(const Screen& model, View shown, int width) {
      screen = &model;
      view = shown;
      columns = width;
      inkEnds.fill(-1);
      made.fill(false);
    }
    // Terminal row `row`: its first `columns` cells as the terminal should show them.
    const std::array<Cell, kColumns>& row(int row) const {
      if (!made[row]) {
        auto& out = cells[row];
        std::memcpy(out.data(), &screen->cell(view.top + row, view.left),
                    static_cast<std::size_t>(columns) * sizeof(Cell));
        // Code 0 shows as a blank: both are the same on the terminal. Rows seldom hold one.
        if (holdsCodeZero(out)) {
          for (int c = 0; c < columns; ++c) {
            if (out[c].ch == 0) {
              out[c].ch = ' ';
            }
          }
        }
        made[row] = true;
      }
      return cells[row];
    }
    // The column after the row's last cell that is not blank.
    int inkEnd(int row) const;
    int top() const { return view.top; }

   private:
    // Whether any of the row's first `columns` cells has code 0, four cells at a time: a lane
    // of 16 bits whose code byte is 0 borrows into its top bit.
    bool holdsCodeZero(const std::array<Cell, kColumns>& cells) const {
      static_assert(sizeof(Cell) == 2 && kColumns % 4 == 0);
      constexpr std::uint64_t kCodes = 0x00FF00FF00FF00FFu;
      constexpr std::uint64_t kOnes = 0x0001000100010001u;
      constexpr std::uint64_t kTops = 0x8000800080008000u;
      for (int c = 0; c < columns; c += 4) {
        std::uint64_t four = 0;
        std::memcpy(&four, &cells[c], sizeof four);
        if constexpr (std::endian::native == std::endian::big) {
          four >>= 8;
        }
        if (c + 4 > columns) {
          // Cells past `columns` are not the row's: taken as blanks.
          four |= ~std::uint64_t{0} << (16 * (columns - c)) & kCodes;
        }
        const std::uint64_t codes = four & kCodes;
        if (((codes - kOnes) & ~codes & kTops) != 0) {
          return true;
        }
      }
      return false;
    }

    const Screen* screen = nullptr;
    View view;
    int columns = kColumns;
    // -1 until worked out.
    mutable std::array<int, kRows> inkEnds{};
    mutable std::array<bool, kRows> made{};
    mutable std::array<std::array<Cell, kColumns>, kRows> cells;
  };

  // A cursor move, worked out before any byte of it is written: its length decides between
  // the ways of moving, and only the chosen one is written.
  struct Move;

  std::string present(const Screen& screen, TerminalSize size, bool repaint, bool final);
  // The candidate frames: the changed cells drawn over what the terminal shows, the same after
  // scrolling the terminal by `lines`, and the text drawn on a cleared screen.
  Plan drawnOver(const Plan& start, const Screen& screen, const Wanted& wanted, bool allRows) const;
  Plan scrolledBy(const Plan& start, const Screen& screen, const Wanted& wanted, int lines) const;
  Plan drawnOnCleared(const Plan& start, const Screen& screen, const Wanted& wanted) const;
  // The first of the candidates (those that exist) with the fewest bytes.
  static Plan& cheapest(std::initializer_list<Plan*> candidates);
  // The cursor rule: whether the cursor may stay visible while the frame is written.
  bool cursorStaysVisible(const Plan& plan, const Screen& screen, View view, bool final) const;

  void drawRows(Plan& plan, const Screen& screen, const Wanted& wanted, bool allRows) const;
  void drawRow(Plan& plan, const Wanted& wanted, int row, int from, int to) const;
  void scrollUp(Plan& plan, int lines) const;
  // The erases start at the first cell to change, or further back at `from...`, whichever
  // costs the shorter cursor move: the cells between are blank already.
  void eraseBelow(Plan& plan, int row, int column, int fromRow, int fromColumn) const;
  void eraseRowRest(Plan& plan, int row, int column, int fromColumn) const;
  void placeCheaper(Plan& plan, int row, int column, int otherRow, int otherColumn) const;
  void placeCursor(Plan& plan, int row, int column) const {
    if (plan.terminal.row != row || plan.terminal.column != column) {
      moveCursor(plan, row, column);
    }
  }
  void moveCursor(Plan& plan, int row, int column) const;
  Move planMove(const Terminal& terminal, int row, int column) const;
  void writeMove(Plan& plan, const Move& move, int row, int column) const;
  // The bytes of the cursor move to (row, column), 0 where the cursor is; of the cheaper of two.
  int moveLength(const Terminal& terminal, int row, int column) const;
  int cheaperMoveLength(const Terminal& terminal, int row, int column, int otherRow,
                        int otherColumn) const;
  // The bytes that reset the colours to the defaults, 0 where they are.
  std::size_t resetLength(const Terminal& terminal) const;
  // The length of a rewrite of cells `from` to `to` of `row` in the current colours, or -1
  // when one of them has other colours.
  int rewriteLength(const Terminal& terminal, int row, int from, int to) const;
  // Cells `from` to `to` of `row` were written: a run of their own, or the last run grown.
  static void addStroke(Strokes& strokes, int row, int from, int to) {
    if (strokes.count > 0 && strokes.row == row && strokes.to == from) {
      strokes.to = to;
    } else {
      strokes = Strokes{strokes.count + 1, row, from, to, strokes.swept};
    }
  }
  void writeCell(Plan& plan, int row, int column, Cell cell) const;
  void setTabStops(Plan& plan) const;
  // The stops at every eighth column that the frame's text did not pass, each set by a move.
  void finishGivingBack(Plan& plan) const;
  // Cells `from` to `to` of `row` as the model wants them, the cursor at `from`: one run.
  void writeCells(Plan& plan, int row, int from, int to,
                  const std::array<Cell, kColumns>& want) const;
  // No frame drawn on a cleared screen can be shorter than this: the erase, every glyph of the
  // text and the least each gap and each row of it costs to reach. Worked out until it reaches
  // `enough`.
  std::size_t clearedFloor(const Plan& start, const Wanted& wanted, std::size_t enough) const;
  void resetColours(Plan& plan) const;
  void finishCursor(Plan& plan, const Screen& screen, View view, bool final) const;
  int lowestUsedRow(const Screen& screen, View view) const;

  bool columnMove = true;
  bool cursorVisibility = true;
  // Each code's glyph and each attribute's SGR sequence, as the terminal tables give them.
  std::array<std::string_view, 256> glyphs;
  std::array<std::string_view, 256> renditions;
  WriterLevers levers;
  // The frame being made moves by tabs; it gives the stops back (the last frame, with the
  // lever) and then moves without them.
  bool tabsCount = false;
  bool givingBack = false;
  // The tab stops a repaint leaves, counted from the left, and the last at or before a column.
  std::array<int, kColumns> stopsUpTo{};
  std::array<int, kColumns> lastStopAtOrBefore{};
  bool known = false;
  TerminalSize shownSize{};
  int rows = kRows;
  int columns = kColumns;
  View shownView{};
  Terminal shown;
  // The frame's wanted cells, set up anew by each present.
  Wanted target;
  // The screen's change and scroll counts when the last frame was made.
  std::uint64_t seenChanges = 0;
  std::uint64_t seenScrolls = 0;
  int leave = 0;
};

}  // namespace heliotab::console
