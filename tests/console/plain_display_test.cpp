// The plain dump: trimmed rows, dropped empty rows, form feed line, glyph tables.
#include "console/plain_display.hpp"

#include <gtest/gtest.h>

namespace heliotab::console {
namespace {

TEST(PlainDump, TrimsRowsDropsTrailingEmptyRowsAndEndsWithFormFeed) {
  Screen screen;
  screen.setCursor(1, 2);
  screen.writeText("ab   ");
  screen.setCursor(3, 0);
  screen.writeText("c");
  EXPECT_EQ(plainDump(screen, true), "\n  ab\n\nc\n\f\n");
}

TEST(PlainDump, BlankScreenIsTheFormFeedLineAlone) {
  EXPECT_EQ(plainDump(Screen{}, true), "\f\n");
}

TEST(PlainDump, CodePage437GlyphsInUtf8AndAscii) {
  Screen screen;
  for (int code : {201, 205, 187, 186, 1, 200, 188, 127, 0, 255, int{'z'}}) {
    screen.putChar(static_cast<std::uint8_t>(code));
  }
  EXPECT_EQ(plainDump(screen, true), "╔═╗║☺╚╝⌂ \u00a0z\n\f\n");
  EXPECT_EQ(plainDump(screen, false), "+=+|*++?  z\n\f\n");
}

TEST(PlainDump, NoControlBytesReachTheOutput) {
  Screen screen;
  for (int code = 0; code < 256; ++code) {
    screen.putChar(static_cast<std::uint8_t>(code));
  }
  for (bool utf8 : {true, false}) {
    const std::string text = plainDump(screen, utf8);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(text[i]);
      if (b == '\n' || b == '\f') {
        continue;
      }
      EXPECT_GE(b, 0x20) << "byte " << i << " utf8=" << utf8;
      EXPECT_NE(b, 0x7F) << "byte " << i << " utf8=" << utf8;
    }
  }
}

}  // namespace
}  // namespace heliotab::console
