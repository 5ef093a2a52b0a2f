// Screen dumps as text.
#include "console/plain_display.hpp"

#include "console/row_text.hpp"

namespace heliotab::console {

std::string plainDump(const Screen& screen, bool utf8) {
  std::string rows[kRows];
  int lastRow = -1;
  for (int r = 0; r < kRows; ++r) {
    rows[r] = rowText(screen, utf8, r, kColumns, true);
    if (!rows[r].empty()) {
      lastRow = r;
    }
  }
  std::string text;
  for (int r = 0; r <= lastRow; ++r) {
    text += rows[r];
    text += '\n';
  }
  text += "\f\n";
  return text;
}

void PlainDisplay::beforeClear(const Screen& screen) {
  if (screen.holdsText()) {
    out.write(plainDump(screen, utf8));
  }
}

void PlainDisplay::finish(const Screen& screen) noexcept {
  try {
    out.writeAtEnd(plainDump(screen, utf8));
  } catch (...) {
    // Out of memory at the very end: nothing more can be shown.
  }
}

}  // namespace heliotab::console
