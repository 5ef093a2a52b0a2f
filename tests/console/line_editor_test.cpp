// The line editor as every back end uses it: what a run of typed bytes leaves in the line store
// and on the screen, and when it asks for the bell.
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace heliotab::console {
namespace {

constexpr EditKeys kNoTerminal{};
// A terminal set up the old way: `stty erase '#' kill '@' werase ^R`.
constexpr EditKeys kOldStyle{'#', '@', 0x12};
// A terminal whose kill and word erase are switched off.
constexpr EditKeys kEraseOnly{0x7F, kKeyOff, kKeyOff};

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

TEST(LineEditor, TypedBytesEditTheStoreAndTheScreenAlike) {
  const struct {
    const char* name;
    EditKeys keys;
    CursorPosition start;
    std::string typed;
    std::string stored;
    // Two rows from the start row (from row 23 when the start is the bottom row, whose echo
    // scrolls up), trailing blanks removed, and the cursor after typing.
    std::string row;
    std::string nextRow;
    CursorPosition cursor;
  } cases[] = {
      {"plain text", kNoTerminal, {3, 10}, "21 6", "21 6", spaces(10) + "21 6", "", {3, 14}},
      {"tab from column 0", kNoTerminal, {3, 0}, "\tx", "\tx", spaces(8) + "x", "", {3, 9}},
      {"tab from column 5", kNoTerminal, {3, 5}, "\tx", "\tx", spaces(8) + "x", "", {3, 9}},
      {"tab from column 7 is one blank",
       kNoTerminal,
       {3, 7},
       "\tx",
       "\tx",
       spaces(8) + "x",
       "",
       {3, 9}},
      {"tab from column 76 wraps", kNoTerminal, {3, 76}, "\tx", "\tx", "", "x", {4, 1}},
      {"backspace erases a whole tab", kNoTerminal, {3, 3}, "ab\t\b", "ab", "   ab", "", {3, 5}},
      {"delete erases a wrapped tab", kNoTerminal, {3, 76}, "\t\x7f", "", "", "", {3, 76}},
      {"^H and DEL erase one character each",
       kNoTerminal,
       {3, 0},
       "12x\b3y\x7f",
       "123",
       "123",
       "",
       {3, 3}},
      {"backspace on an empty line does nothing",
       kNoTerminal,
       {3, 4},
       "\b\x7f"
       "5",
       "5",
       "    5",
       "",
       {3, 5}},
      {"backspace across a wrap",
       kNoTerminal,
       {3, 78},
       "abc\b\b",
       "a",
       spaces(78) + "a",
       "",
       {3, 79}},
      {"backspace across a scroll at the bottom",
       kNoTerminal,
       {24, 78},
       "abc\b\b",
       "a",
       spaces(78) + "a",
       "",
       {23, 79}},
      {"^U kills the line",
       kNoTerminal,
       {3, 2},
       "12\t34\x15"
       "5",
       "5",
       "  5",
       "",
       {3, 3}},
      {"^W erases the last word and the blanks after it",
       kNoTerminal,
       {3, 0},
       "12 34  \x17",
       "12 ",
       "12",
       "",
       {3, 3}},
      {"^W stops where the word began",
       kNoTerminal,
       {3, 0},
       "37.2530\x17",
       "37.",
       "37.",
       "",
       {3, 3}},
      {"^W twice", kNoTerminal, {3, 0}, "12 34\x17\x17", "", "", "", {3, 0}},
      {"the terminal's own keys",
       kOldStyle,
       {3, 0},
       "1#2 3\x12"
       "4@56#7",
       "57",
       "57",
       "",
       {3, 2}},
      {"^U and ^W are characters where the terminal has other keys",
       kOldStyle,
       {3, 0},
       "1\x15\x17",
       "1\x15\x17",
       "1\x15\x17",
       "",
       {3, 3}},
      {"switched-off keys are characters, Backspace still erases",
       kEraseOnly,
       {3, 0},
       "1\x15\x17\b",
       "1\x15",
       "1\x15",
       "",
       {3, 2}},
      {"control codes are stored and shown as glyphs",
       kNoTerminal,
       {3, 0},
       "a\x01\x1b\x03"
       "b",
       "a\x01\x1b\x03"
       "b",
       "a\x01\x1b\x03"
       "b",
       "",
       {3, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Screen screen;
    screen.setCursor(c.start.row, c.start.column);
    LineStore store{};
    LineEditor editor(screen, store, c.keys);
    for (char byte : c.typed) {
      editor.type(static_cast<std::uint8_t>(byte));
    }
    const int top = std::min(c.start.row, kRows - 2);
    EXPECT_EQ(screen.trimmedRow(top), c.row);
    EXPECT_EQ(screen.trimmedRow(top + 1), c.nextRow);
    EXPECT_EQ(screen.cursor(), c.cursor);
    EXPECT_FALSE(editor.takeBell());
    EXPECT_EQ(editor.finish(), static_cast<int>(c.stored.size()));
    EXPECT_EQ(std::string(store.data()), c.stored);
  }
}

TEST(LineEditor, FullLineRefusesCharactersAndAsksForOneBell) {
  Screen screen;
  screen.setCursor(11, 46);
  LineStore store{};
  LineEditor editor(screen, store);
  for (int i = 0; i < kMaxLineLength + 500; ++i) {
    editor.type('7');
  }
  EXPECT_EQ(editor.length(), kMaxLineLength);
  EXPECT_TRUE(editor.takeBell());
  EXPECT_FALSE(editor.takeBell()) << "one bell for the whole batch";
  // A tab does not fit either; after an erase there is room for one character again.
  editor.type('\t');
  EXPECT_TRUE(editor.takeBell());
  editor.type('\b');
  editor.type('8');
  EXPECT_FALSE(editor.takeBell());
  // 46 + 133 cells: the echo ends on column 19 two rows down.
  EXPECT_EQ(screen.cursor(), (CursorPosition{13, 19}));
  EXPECT_EQ(editor.finish(), kMaxLineLength);
  EXPECT_EQ(std::string(store.data()), std::string(kMaxLineLength - 1, '7') + "8");
  EXPECT_EQ(screen.cursor(), (CursorPosition{14, 0}));
}

TEST(LineEditor, GlyphsAreNeverEditingKeysOrTabs) {
  Screen screen;
  LineStore store{};
  LineEditor editor(screen, store);
  // A typed "◘", "○" and "§" arrive as the codes of ^H, the tab and ^U.
  for (std::uint8_t code : {std::uint8_t{8}, std::uint8_t{9}, std::uint8_t{0x15}}) {
    editor.insertGlyph(code);
  }
  EXPECT_EQ(screen.trimmedRow(0), "\x08\x09\x15");
  EXPECT_EQ(editor.finish(), 3);
}

}  // namespace
}  // namespace heliotab::console
