// Turns the screen model into the bytes that bring a terminal up to date: it keeps what the
// terminal shows and sends only the cells that changed, with the shortest cursor move before
// each run of them, an erase where the rest of a row turns blank, SGR only where the attribute
// changes, and at the end the cursor where the model has it. On a terminal smaller than the model
// it shows the part that fits, shifted down just far enough that the cursor's row is visible, and
// never writes past the terminal's edge. Pure: no I/O.
#pragma once

#include <array>
#include <string>

#include "console/screen.hpp"

namespace heliotab::console {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The first model row shown on a terminal of `rows` rows when the cursor stands on `cursorRow`.
int firstShownRow(int cursorRow, int rows);

class FrameWriter {
 public:
  // `colour` false: attributes in monochrome (NO_COLOR).
  explicit FrameWriter(bool utf8, bool colour = true) : utf8(utf8), colour(colour) {}

  // The bytes that make the terminal show `screen`. `repaint` says the terminal's contents are
  // unknown (first frame, after a stop): it is cleared and drawn from scratch, as it is when
  // the size differs from the last frame's. An unchanged screen gives no bytes.
  std::string update(const Screen& screen, TerminalSize size, bool repaint);

 private:
  static constexpr int kUnknown = -1;

  void clearAll(std::string& out);
  // Moves the cursor by the shortest sequence: an absolute move, or line feeds, a carriage
  // return and a move along the row (or a rewrite of the cells passed over).
  void placeCursor(std::string& out, int row, int column);
  static std::string absoluteMove(int row, int column);
  std::string forwardWithin(int row, int from, int to) const;
  // The rest of a row is to be blank: erasing it is cheaper than writing blanks.
  bool eraseIsCheaper(int row, int column, int columns) const;
  void eraseRest(std::string& out, int row, int column, int columns);
  void writeCell(std::string& out, int row, int column, Cell cell);

  bool utf8;
  bool colour;
  bool known = false;
  TerminalSize shownSize{};
  // What the terminal shows in its top left 25x80 cells (only the visible part is used).
  std::array<std::array<Cell, kColumns>, kRows> shown{};
  int attr = kUnknown;
  int cursorRow = kUnknown;
  int cursorColumn = kUnknown;
  bool cursorVisible = false;
};

}  // namespace heliotab::console
