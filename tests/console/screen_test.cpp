// The screen model's console rules: wrap, scroll, line ends, backspace, tabs, attributes.
#include "console/screen.hpp"

#include <gtest/gtest.h>

namespace heliotab::console {
namespace {

TEST(Screen, WritingColumn79WrapsAtOnceSoALineEndLeavesAnEmptyRow) {
  Screen screen;
  screen.setCursor(3, 78);
  screen.writeText("ab");
  EXPECT_EQ((CursorPosition{4, 0}), screen.cursor());
  screen.writeText("\nc");
  EXPECT_EQ(screen.trimmedRow(4), "");
  EXPECT_EQ(screen.trimmedRow(5), "c");
}

TEST(Screen, TextUpToTheLastColumnStaysOnItsRowAndMarksOnlyItChanged) {
  struct Case {
    int column;
    const char* text;
    CursorPosition end;
  };
  const Case cases[] = {
      {70, "123456789", {3, 79}},  // ends just before the last column
      {70, "1234567890", {4, 0}},  // writes the last column, wraps at once
      {70, "12\n34", {4, 2}},      // a line end between two stretches
      {76, "12\b\b3456", {4, 0}},  // back over the first, then up to the edge
  };
  for (const Case& c : cases) {
    Screen screen;
    const std::uint64_t before = screen.changeCount();
    screen.setCursor(3, c.column);
    screen.writeText(c.text);
    EXPECT_EQ(c.end, screen.cursor()) << c.text;
    EXPECT_GT(screen.rowChange(3), before) << c.text;
    EXPECT_EQ(screen.rowChange(2), 0u) << c.text;
    EXPECT_EQ(screen.rowChange(4) > before, c.end.row == 4 && c.end.column > 0) << c.text;
  }
  Screen screen;
  screen.setCursor(3, 76);
  screen.writeText("12\b\b3456");
  EXPECT_EQ(screen.trimmedRow(3), std::string(76, ' ') + "3456");
  EXPECT_EQ(screen.trimmedRow(4), "");
}

TEST(Screen, LineFeedOnTheLastRowScrollsEverythingUp) {
  Screen screen;
  screen.setCursor(0, 0);
  screen.writeAttrText("top", 0x1F);
  screen.setCursor(1, 0);
  screen.writeAttrText("second", 0x4E);
  screen.setCursor(24, 0);
  screen.writeText("last\n");
  EXPECT_EQ(screen.trimmedRow(0), "second");
  EXPECT_EQ(screen.cell(0, 0).attr, 0x4E);
  EXPECT_EQ(screen.trimmedRow(23), "last");
  EXPECT_EQ(screen.trimmedRow(24), "");
  EXPECT_EQ(screen.cell(24, 0).attr, kNormalAttribute);
  EXPECT_EQ((CursorPosition{24, 0}), screen.cursor());
}

TEST(Screen, WrapBelowTheLastRowScrolls) {
  Screen screen;
  screen.setCursor(24, 79);
  screen.putChar('x');
  EXPECT_EQ(screen.trimmedRow(23), std::string(79, ' ') + "x");
  EXPECT_EQ((CursorPosition{24, 0}), screen.cursor());
}

TEST(Screen, ControlCharactersOfWriteText) {
  struct Case {
    const char* text;
    CursorPosition start;
    const char* row;
    CursorPosition end;
  };
  const Case cases[] = {
      {"ab\rc", {2, 5}, "c    ab", {2, 1}},
      {"ab\b\bX", {2, 0}, "Xb", {2, 1}},
      {"\b\bX", {2, 0}, "X", {2, 1}},  // never left of column 0
      {"\tX", {2, 0}, "        X", {2, 9}},
      {"\tX", {2, 8}, "                X", {2, 17}},  // at least one blank
      {"abc\tX", {2, 0}, "abc     X", {2, 9}},
      {"errno=31  *Overflow*\tY", {2, 0}, "errno=31  *Overflow*    Y", {2, 25}},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.setCursor(c.start.row, c.start.column);
    screen.writeText(c.text);
    EXPECT_EQ(screen.trimmedRow(2), c.row) << c.text;
    EXPECT_EQ(c.end, screen.cursor()) << c.text;
  }
}

TEST(Screen, TabAtTheLastColumnWrapsToTheNextRow) {
  Screen screen;
  screen.setCursor(2, 79);
  screen.writeText("\tX");
  EXPECT_EQ(screen.trimmedRow(3), "X");
}

TEST(Screen, WriteTextKeepsAttributesAndWriteAttrTextSetsThem) {
  Screen screen;
  screen.setCursor(3, 36);
  screen.writeAttrText("HELIOTAB", 223);
  screen.setCursor(3, 36);
  screen.writeText("heliotab");
  EXPECT_EQ(screen.trimmedRow(3), std::string(36, ' ') + "heliotab");
  for (int c = 36; c < 44; ++c) {
    EXPECT_EQ(screen.cell(3, c).attr, 223);
  }
  EXPECT_EQ(screen.cell(3, 44).attr, kNormalAttribute);
}

TEST(Screen, ClearBlanksWithNormalAttributeAndLeavesTheCursor) {
  Screen screen;
  screen.setCursor(5, 5);
  screen.writeAttrText("xyz", 0x70);
  screen.clearScreen();
  EXPECT_FALSE(screen.holdsText());
  EXPECT_EQ(screen.cell(5, 5), Cell{});
  EXPECT_EQ((CursorPosition{5, 8}), screen.cursor());
}

TEST(Screen, CharAtCursorReadsBackAndShowsZeroAsBlank) {
  Screen screen;
  screen.setCursor(1, 22);
  screen.writeText("4.2930");
  screen.setCursor(1, 23);
  EXPECT_EQ(screen.charAtCursor(), '.');
  screen.setCursor(1, 24);
  EXPECT_EQ(screen.charAtCursor(), '2');
  screen.setCursor(0, 0);
  screen.putChar(0);
  screen.setCursor(0, 0);
  EXPECT_EQ(screen.charAtCursor(), ' ');
  EXPECT_FALSE(screen.holdsText() && screen.trimmedRow(0) != "");
}

TEST(Screen, CursorVisibility) {
  Screen screen;
  EXPECT_TRUE(screen.cursorVisible());
  screen.hideCursor();
  EXPECT_FALSE(screen.cursorVisible());
  screen.showCursor();
  EXPECT_TRUE(screen.cursorVisible());
}

}  // namespace
}  // namespace heliotab::console
