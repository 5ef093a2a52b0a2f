// Lines of text for a terminal that cannot draw.
#include "console/line_display.hpp"

#include <algorithm>
#include <string_view>

#include "console/row_text.hpp"

namespace heliotab::console {

LineDisplay::Rows LineDisplay::rowsOf(const Screen& screen) const {
  Rows rows;
  for (int r = 0; r < kRows; ++r) {
    rows[r] = rowText(screen, utf8, r, kColumns, true);
  }
  return rows;
}

int LineDisplay::scrolledBy(const Rows& rows) const {
  // The smallest shift under which every row written (the open one aside) is found again,
  // higher up by that many rows; none when no shift fits, or when only blank rows would match.
  for (int k = 0; k < nextRow; ++k) {
    bool fits = true;
    bool anyText = false;
    for (int r = k; r < nextRow && fits; ++r) {
      if (r != openRow) {
        fits = rows[r - k] == shown[r];
        anyText = anyText || !shown[r].empty();
      }
    }
    if (fits && (k == 0 || anyText)) {
      return k;
    }
  }
  return 0;
}

void LineDisplay::followScroll(const Rows& rows, std::string& text) {
  const int k = scrolledBy(rows);
  if (k == 0) {
    return;
  }
  std::rotate(shown.begin(), shown.begin() + k, shown.end());
  std::fill(shown.end() - k, shown.end(), std::string());
  nextRow -= k;
  if (openRow >= 0 && openRow - k < 0) {
    // The open row scrolled out of the model before its answer could be written.
    if (!lineEndEchoed()) {
      text += '\n';
    }
    openRow = -1;
    openText.clear();
  } else if (openRow >= 0) {
    openRow -= k;
  }
}

bool LineDisplay::lineEndEchoed() const {
  return terminalEchoes && (typed == nullptr || typed->lineEndsTaken() != lineEndsAtOpen);
}

void LineDisplay::closeOpenRow(const Rows& rows, std::string& text) {
  if (openRow < 0) {
    return;
  }
  const std::string& now = rows[openRow];
  if (!terminalEchoes) {
    // Nobody typed it here: the answer the input put after the prompt is written out. The row
    // is trimmed, the prompt as written is not: a row that is the prompt and blanks has
    // nothing more to write.
    const std::size_t inked = openText.find_last_not_of(' ') + 1;
    if (now.compare(0, openText.size(), openText) == 0) {
      text += now.substr(openText.size());
    } else if (now != std::string_view(openText).substr(0, inked)) {
      text += '\n';
      text += now;
    }
    text += '\n';
  } else if (!lineEndEchoed()) {
    text += '\n';
  }
  shown[openRow] = now;
  nextRow = std::max(nextRow, openRow + 1);
  openRow = -1;
  openText.clear();
}

void LineDisplay::writeRows(const Screen& screen, const Rows& rows, int lastRow, bool leaveOpen,
                            std::string& text) {
  for (int r = 0; r <= lastRow; ++r) {
    if (leaveOpen && r == lastRow) {
      openText = rowText(screen, utf8, r, screen.cursor().column, false);
      text += openText;
      openRow = r;
      lineEndsAtOpen = typed == nullptr ? 0 : typed->lineEndsTaken();
      return;
    }
    if (r >= nextRow || rows[r] != shown[r]) {
      text += rows[r];
      text += '\n';
      shown[r] = rows[r];
      nextRow = std::max(nextRow, r + 1);
    }
  }
}

void LineDisplay::writeRest(const Screen& screen, std::string& text) {
  const Rows rows = rowsOf(screen);
  followScroll(rows, text);
  closeOpenRow(rows, text);
  int lastRow = kRows - 1;
  while (lastRow >= 0 && rows[lastRow].empty()) {
    --lastRow;
  }
  writeRows(screen, rows, lastRow, false, text);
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
  const Rows rows = rowsOf(screen);
  const CursorPosition cursor = screen.cursor();
  if (openRow == cursor.row &&
      rowText(screen, utf8, cursor.row, cursor.column, false) == openText &&
      std::equal(rows.begin(), rows.begin() + cursor.row, shown.begin())) {
    // Still waiting after the same prompt, and nothing above it changed.
    return;
  }
  std::string text;
  followScroll(rows, text);
  closeOpenRow(rows, text);
  writeRows(screen, rows, cursor.row, true, text);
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
