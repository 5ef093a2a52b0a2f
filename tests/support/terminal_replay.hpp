// A small terminal for tests: replays the bytes a display sends and keeps what each cell shows,
// the cursor and the modes. It takes only what a display of this program may send (printable
// UTF-8, CR, LF, BS, BEL, HT, cursor position and relative moves, tab stops set and cleared,
// erase line and display, SGR, cursor visibility and shape, autowrap) and records every other byte
// and every write past the right edge as an error. A line feed on the last row scrolls, as on a
// real terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/screen.hpp"

namespace heliotab::testing {

// Colours in ANSI terms as an SGR sequence left them; -1 is the terminal's default.
struct Rendition {
  int foreground = -1;
  int background = -1;
  bool bright = false;
  bool blink = false;
  friend bool operator==(const Rendition&, const Rendition&) = default;
};

struct ReplayCell {
  std::string glyph = " ";
  Rendition rendition;
};

class ReplayTerminal {
 public:
  ReplayTerminal(int rows, int columns, std::string_view fill = " ");
  void feed(std::string_view bytes);

  const ReplayCell& cell(int row, int column) const { return cells[row][column]; }
  int rows() const { return height; }
  int columns() const { return width; }
  int cursorRow() const { return row; }
  int cursorColumn() const { return column; }
  bool cursorVisible() const { return visible; }
  bool autowrap() const { return wrap; }
  int bells() const { return bellCount; }
  int scrolls() const { return scrollCount; }
  // The last DECSCUSR shape asked for; 0 is the terminal's own.
  int cursorShape() const { return shape; }
  // How many DECSCUSR sequences came (each a keyboard-lights change at the Linux console).
  int shapeRequests() const { return shapeCount; }
  const std::vector<std::string>& errors() const { return problems; }
  // The columns with a tab stop (one at every eighth column to begin with).
  std::vector<int> tabStops() const {
    std::vector<int> at;
    for (int c = 0; c < width; ++c) {
      if (stops[c]) {
        at.push_back(c);
      }
    }
    return at;
  }

  // Every cell of terminal row r, column c against model row top + r, column left + c (glyphs
  // as `utf8` or ASCII, colours as the PC attribute), and the cursor when the model shows it;
  // "" when all agree.
  std::string differencesFrom(const console::Screen& screen, int top, bool utf8,
                              int left = 0) const;

 private:
  void put(std::string glyph);
  void controlSequence(std::string_view parameters, char final);
  void selectRendition(const std::vector<int>& parameters);
  void scrollUp(int lines);

  int height;
  int width;
  std::vector<std::vector<ReplayCell>> cells;
  int row = 0;
  int column = 0;
  bool visible = true;
  bool wrap = true;
  int bellCount = 0;
  int scrollCount = 0;
  int shape = 0;
  int shapeCount = 0;
  Rendition current;
  std::string pending;  // an unfinished escape sequence or UTF-8 character
  std::vector<bool> stops;
  std::vector<std::string> problems;
};

// The rendition a PC attribute should give: 7 is the terminal's defaults.
Rendition renditionOf(std::uint8_t attr);

}  // namespace heliotab::testing
