// The 80×25 PC text page in memory: cells, one cursor and its visibility, and every rule of
// console output (wrap, line ends, backspace, tabs, scrolling, clearing). It also counts its
// changes, so that a display can tell which rows changed since it last looked and how far the
// page scrolled meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace heliotab::console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr std::uint8_t kNormalAttribute = 7;
// Columns between tab stops: a tab written or echoed in a line goes on to the next multiple.
inline constexpr int kTabStop = 8;

// One cell: a code page 437 character code and a PC attribute byte.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = kNormalAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct CursorPosition {
  int row = 0;
  int column = 0;
  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// The screen model does no I/O; back ends present it.
class Screen {
 public:
  // Blanks every cell with attribute 7; the cursor does not move.
  void clearScreen();
  void setCursor(int row, int column);
  // Writes one code at the cursor, keeping the cell's attribute; the cursor moves right.
  void putChar(std::uint8_t code);
  // Writes with the given attribute; "\n" starts the next row.
  void writeAttrText(std::string_view text, std::uint8_t attr);
  // Writes keeping each cell's attribute: "\n" is CR LF, "\r" goes to column 0, "\b" moves one
  // column left without erasing, "\t" writes blanks on to the next tab stop.
  void writeText(std::string_view text);
  // The character under the cursor, a blank for an empty cell.
  std::uint8_t charAtCursor() const;
  void hideCursor() { visible = false; }
  void showCursor() { visible = true; }

  const Cell& cell(int row, int column) const { return cells[row][column]; }
  CursorPosition cursor() const { return position; }
  bool cursorVisible() const { return visible; }
  // True when any cell holds a character other than a blank or 0.
  bool holdsText() const;
  // The character codes of one row, trailing blanks and zeros removed (zeros shown as blanks).
  std::string trimmedRow(int row) const;

  // Grows with every change to a cell (and with every scroll and clear), never shrinks.
  std::uint64_t changeCount() const { return changes; }
  // The change count at the last change to a cell of `row`: the row is unchanged since a
  // display saw change count N when this is at most N.
  std::uint64_t rowChange(int row) const { return rowChanges[row]; }
  // How many rows the page has scrolled up since it was made.
  std::uint64_t scrollCount() const { return scrolls; }

 private:
  // Stores one code at the cursor and advances, wrapping after column 79.
  void store(std::uint8_t code, const std::uint8_t* attr);
  // A line feed, carriage return, backspace or tab, as writeText takes it.
  void moveFor(char c);
  void lineFeed();
  void scrollUp();
  // Every change to the cells is counted by one of these, or a display misses it.
  void markChanged(int row) { rowChanges[row] = ++changes; }
  void markAllChanged();

  std::array<std::array<Cell, kColumns>, kRows> cells{};
  std::uint64_t changes = 0;
  std::array<std::uint64_t, kRows> rowChanges{};
  std::uint64_t scrolls = 0;
  CursorPosition position{};
  bool visible = true;
};

}  // namespace heliotab::console
