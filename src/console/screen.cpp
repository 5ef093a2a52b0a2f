// The screen model's rules of output.
#include "console/screen.hpp"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace heliotab::console {

void Screen::clearScreen() {
  // A blank page copied in whole: one copy of wide stores, where a fill goes cell by cell.
  static constexpr std::array<std::array<Cell, kColumns>, kRows> kBlankPage{};
  std::memcpy(cells.data(), kBlankPage.data(), sizeof cells);
  markAllChanged();
}

void Screen::setCursor(int row, int column) {
  assert(row >= 0 && row < kRows && column >= 0 && column < kColumns);
  position.row = std::clamp(row, 0, kRows - 1);
  position.column = std::clamp(column, 0, kColumns - 1);
}

void Screen::putChar(std::uint8_t code) {
  store(code, nullptr);
}

void Screen::writeAttrText(std::string_view text, std::uint8_t attr) {
  for (char c : text) {
    if (c == '\n') {
      position.column = 0;
      lineFeed();
    } else {
      store(static_cast<std::uint8_t>(c), &attr);
    }
  }
}

namespace {

// The characters writeText moves the cursor by rather than stores.
bool movesCursor(char c) {
  return c == '\n' || c == '\r' || c == '\b' || c == '\t';
}

}  // namespace

void Screen::writeText(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && !movesCursor(text[end])) {
      ++end;
    }
    const int count = static_cast<int>(end - i);
    if (count > 0 && position.column + count < kColumns) {
      // A stretch that ends before the row's last column goes in at once: no wrap, no scroll,
      // and the row marked changed once.
      Cell* target = &cells[position.row][position.column];
      for (int k = 0; k < count; ++k) {
        target[k].ch = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      }
      position.column += count;
      markChanged(position.row);
    } else {
      for (std::size_t k = i; k < end; ++k) {
        store(static_cast<std::uint8_t>(text[k]), nullptr);
      }
    }
    if (end < text.size()) {
      moveFor(text[end]);
      ++end;
    }
    i = end;
  }
}

void Screen::moveFor(char c) {
  switch (c) {
    case '\n':
      position.column = 0;
      lineFeed();
      break;
    case '\r':
      position.column = 0;
      break;
    case '\b':
      position.column = std::max(0, position.column - 1);
      break;
    case '\t':
      // At least one blank, then on to the next tab stop; a wrap lands on column 0.
      do {
        store(' ', nullptr);
      } while (position.column % kTabStop != 0);
      break;
    default:
      assert(false);
      break;
  }
}

std::uint8_t Screen::charAtCursor() const {
  const std::uint8_t ch = cells[position.row][position.column].ch;
  return ch == 0 ? ' ' : ch;
}

bool Screen::holdsText() const {
  for (const auto& row : cells) {
    for (const Cell& c : row) {
      if (c.ch != ' ' && c.ch != 0) {
        return true;
      }
    }
  }
  return false;
}

std::string Screen::trimmedRow(int row) const {
  std::string text;
  for (const Cell& c : cells[row]) {
    text.push_back(c.ch == 0 ? ' ' : static_cast<char>(c.ch));
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void Screen::store(std::uint8_t code, const std::uint8_t* attr) {
  Cell& target = cells[position.row][position.column];
  target.ch = code;
  if (attr != nullptr) {
    target.attr = *attr;
  }
  markChanged(position.row);
  // Writing column 79 wraps at once: the cursor stands at column 0 of the next row.
  if (++position.column == kColumns) {
    position.column = 0;
    lineFeed();
  }
}

void Screen::lineFeed() {
  if (position.row == kRows - 1) {
    scrollUp();
  } else {
    ++position.row;
  }
}

void Screen::scrollUp() {
  std::move(cells.begin() + 1, cells.end(), cells.begin());
  cells.back().fill(Cell{});
  ++scrolls;
  markAllChanged();
}

void Screen::markAllChanged() {
  rowChanges.fill(++changes);
}

}  // namespace heliotab::console
