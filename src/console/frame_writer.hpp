// Turns the screen model into the bytes that bring a terminal up to date. It keeps what the
// terminal shows and, of the rows the model changed, sends only the cells that differ; every
// choice (a cursor move, a rewrite of cells passed over, an erase to the end of a row or of the
// screen, line feeds on the bottom row where the model scrolled or the view moved down, a clear
// where most of the screen changed) is taken by counting all the bytes each way sends.
// The cursor is hidden while cells are written, except for an echo: one run of cells on one
// row, with the cursor ending beside it. On a terminal smaller than the model it shows the part
// that fits, shifted so that the cursor and the text just before it are visible, and never
// writes past the terminal's edge. Pure: no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.hpp"
#include "console/view.hpp"

namespace heliotab::console {

class FrameWriter {
 public:
  // `colour` false: attributes in monochrome (NO_COLOR).
  explicit FrameWriter(bool utf8, bool colour = true) : utf8(utf8), colour(colour) {}

  // The bytes that make the terminal show `screen`. `repaint` says the terminal's contents are
  // unknown (first frame, after a stop): it is cleared and drawn from scratch, as it is when
  // the size differs from the last frame's. An unchanged screen gives no bytes. The writer
  // follows one screen (and copies of it): it skips the rows whose change count says they are
  // as it last drew them.
  std::string update(const Screen& screen, TerminalSize size, bool repaint);
  // The frame before the terminal is given back: the cells as `update` draws them, the cursor
  // left to the bytes that give the terminal back (they show it and move it below the text).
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

  // The cells written since the last cursor move that broke a run: an echo is one such run.
  struct Runs {
    int count = 0;
    int row = kUnknown;
    int from = 0;
    int to = 0;
  };

  // One way of bringing the terminal up to date: the bytes and the state they leave.
  struct Plan {
    std::string bytes;
    Terminal terminal;
    Runs runs;
  };

  std::string present(const Screen& screen, TerminalSize size, bool repaint, bool final);
  void drawRows(Plan& plan, const Screen& screen, View view, bool allRows) const;
  void drawRow(Plan& plan, const Screen& screen, View view, int row, int from, int to,
               int lastInk) const;
  void scrollUp(Plan& plan, int lines) const;
  // The erases start at the first cell to change, or further back at `from...`, whichever
  // costs the shorter cursor move: the cells between are blank already.
  void eraseBelow(Plan& plan, int row, int column, int fromRow, int fromColumn) const;
  void eraseRowRest(Plan& plan, int row, int column, int fromColumn) const;
  void placeCheaper(Plan& plan, int row, int column, int otherRow, int otherColumn) const;
  void placeCursor(Plan& plan, int row, int column) const;
  std::string forwardWithin(const Terminal& terminal, int row, int from, int to,
                            bool& rewrote) const;
  void writeCell(Plan& plan, int row, int column, Cell cell) const;
  void resetColours(Plan& plan) const;
  void finishCursor(Plan& plan, const Screen& screen, View view, bool final) const;
  int lowestUsedRow(const Screen& screen, View view) const;

  bool utf8;
  bool colour;
  bool known = false;
  TerminalSize shownSize{};
  int rows = kRows;
  int columns = kColumns;
  View shownView{};
  Terminal shown;
  // The screen's change and scroll counts when the last frame was made.
  std::uint64_t seenChanges = 0;
  std::uint64_t seenScrolls = 0;
  int leave = 0;
};

}  // namespace heliotab::console
