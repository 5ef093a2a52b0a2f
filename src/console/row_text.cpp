// A row's cells as glyphs.
#include "console/row_text.hpp"

#include "console/cp437.hpp"

namespace heliotab::console {

std::string rowText(const Screen& screen, bool utf8, int row, int length, bool trim) {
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

}  // namespace heliotab::console
