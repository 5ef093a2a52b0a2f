// Lines of text for a terminal that cannot draw.
#include "console/line_display.hpp"

#include <algorithm>

#include "console/cp437.hpp"

namespace heliotab::console {

std::string LineDisplay::rowText(const Screen& screen, int row, int length, bool trim) const {
  if (trim) {
    while (length > 0 &&
           (screen.cell(row, length - 1).ch == ' ' || screen.cell(row, length - 1).ch == 0)) {
      --length;
    }
  }
  std::string text;
  for (int c = 0; c < length; ++c) {
    const std::uint8_t ch = screen.cell(row, c).ch;
    if (utf8) {
      text += utf8Glyph(ch);
    } else {
      text += asciiGlyph(ch);
    }
  }
  return text;
}

void LineDisplay::closeOpenRow(const Screen& screen, std::string& text) {
  if (openRow < 0) {
    return;
  }
  const std::string now = rowText(screen, openRow, kColumns, true);
  if (!terminalEchoes) {
    // Nobody typed it here: the answer the input put after the prompt is written out.
    if (now.compare(0, openText.size(), openText) == 0) {
      text += now.substr(openText.size());
    } else {
      text += '\n';
      text += now;
    }
    text += '\n';
  }
  shown[openRow] = now;
  nextRow = std::max(nextRow, openRow + 1);
  openRow = -1;
  openText.clear();
}

void LineDisplay::writeRows(const Screen& screen, int lastRow, bool leaveOpen, std::string& text) {
  for (int r = 0; r <= lastRow; ++r) {
    if (leaveOpen && r == lastRow) {
      openText = rowText(screen, r, screen.cursor().column, false);
      text += openText;
      openRow = r;
      return;
    }
    std::string row = rowText(screen, r, kColumns, true);
    if (r >= nextRow || row != shown[r]) {
      text += row;
      text += '\n';
      shown[r] = std::move(row);
      nextRow = std::max(nextRow, r + 1);
    }
  }
}

void LineDisplay::writeRest(const Screen& screen, std::string& text) {
  closeOpenRow(screen, text);
  int lastRow = -1;
  for (int r = 0; r < kRows; ++r) {
    if (!rowText(screen, r, kColumns, true).empty()) {
      lastRow = r;
    }
  }
  writeRows(screen, lastRow, false, text);
}

void LineDisplay::beforeClear(const Screen& screen) {
  // A screen cleared before any wait showed it (the title, when the switches answer every
  // question) is still written once.
  std::string text;
  writeRest(screen, text);
  shown.fill(std::string());
  nextRow = 0;
  out.write(text);
}

void LineDisplay::present(const Screen& screen) {
  // A hidden cursor is the title's animation, not a wait for the user.
  if (!screen.cursorVisible()) {
    return;
  }
  const CursorPosition cursor = screen.cursor();
  if (openRow == cursor.row && rowText(screen, cursor.row, cursor.column, false) == openText) {
    // Still waiting after the same prompt; rows above it may have changed.
    bool changed = false;
    for (int r = 0; r < cursor.row && !changed; ++r) {
      changed = rowText(screen, r, kColumns, true) != shown[r];
    }
    if (!changed) {
      return;
    }
  }
  std::string text;
  closeOpenRow(screen, text);
  writeRows(screen, cursor.row, true, text);
  out.write(text);
}

void LineDisplay::finish(const Screen& screen) noexcept {
  try {
    std::string text;
    writeRest(screen, text);
    out.writeAtEnd(text);
  } catch (...) {
    // Out of memory at the very end: what was written stays.
  }
}

}  // namespace heliotab::console
