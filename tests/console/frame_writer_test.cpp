// The terminal writer judged by effect: its bytes replayed into a small terminal must show the
// model, on terminals of every size, frame after frame.
#include "console/frame_writer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/terminal_tables.hpp"
#include "support/memory_console.hpp"
#include "support/terminal_replay.hpp"

namespace heliotab::console {
namespace {

using testing::Rendition;
using testing::ReplayTerminal;

// Every code in every attribute, a frame, a blinking name and some text.
Screen busyScreen() {
  Screen screen;
  for (int code = 0; code < 256; ++code) {
    screen.setCursor(code / kColumns, code % kColumns);
    screen.writeAttrText(std::string(1, static_cast<char>(code)),
                         static_cast<std::uint8_t>(255 - code));
  }
  screen.setCursor(5, 10);
  screen.writeAttrText(std::string(62, static_cast<char>(205)), kNormalAttribute);
  screen.setCursor(6, 36);
  screen.writeAttrText("HELIOTAB", 223);
  screen.setCursor(24, 0);
  // The last cell of the last row cannot be written without scrolling the model.
  screen.writeText("bottom row" + std::string(69, '.'));
  screen.setCursor(10, 79);
  screen.writeAttrText("E", 0x2A);
  screen.setCursor(12, 9);
  screen.writeText(" Please enter the day(#) of the Month ");
  return screen;
}

TEST(FrameWriter, FirstFrameShowsTheWholeModelOnAClearedTerminal) {
  for (const bool utf8 : {true, false}) {
    const Screen screen = busyScreen();
    FrameWriter writer(utf8);
    ReplayTerminal terminal(kRows, kColumns, "#");
    terminal.feed(writer.update(screen, {kRows, kColumns}, false));
    EXPECT_EQ(terminal.differencesFrom(screen, 0, utf8), "") << "utf8 " << utf8;
  }
}

TEST(FrameWriter, LaterFramesBringTheTerminalUpToDateAndAnUnchangedScreenCostsNothing) {
  Screen screen = busyScreen();
  FrameWriter writer(true);
  ReplayTerminal terminal(kRows, kColumns);
  terminal.feed(writer.update(screen, {kRows, kColumns}, false));

  const auto step = [&](const char* what) {
    terminal.feed(writer.update(screen, {kRows, kColumns}, false));
    EXPECT_EQ(terminal.differencesFrom(screen, 0, true), "") << what;
    EXPECT_EQ(writer.update(screen, {kRows, kColumns}, false), "") << what;
  };
  screen.setCursor(12, 47);
  screen.writeText("21");
  step("an echo");
  screen.hideCursor();
  step("cursor hidden");
  screen.setCursor(3, 3);
  screen.writeAttrText("recoloured", 0x1E);
  screen.setCursor(23, 70);
  screen.putChar(1);
  step("text in other attributes while the cursor is hidden");
  screen.showCursor();
  step("cursor shown again");
  screen.writeText("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
  step("scrolled");
  screen.clearScreen();
  step("cleared");
}

TEST(FrameWriter, SmallTerminalShowsTheRowsAroundTheCursorAndNothingPastItsEdge) {
  struct Case {
    int rows;
    int columns;
    int cursorRow;
    int expectedTop;
  };
  const Case cases[] = {
      {24, 80, 24, 1}, {24, 80, 23, 0}, {24, 80, 3, 0},   {10, 40, 24, 15},
      {10, 40, 3, 0},  {10, 40, 12, 3}, {1, 1, 17, 17},   {30, 120, 24, 0},
      {25, 79, 24, 0}, {5, 200, 4, 0},  {5, 200, 20, 16},
  };
  for (const Case& c : cases) {
    Screen screen = busyScreen();
    screen.setCursor(c.cursorRow, 78);
    FrameWriter writer(true);
    ReplayTerminal terminal(c.rows, c.columns);
    terminal.feed(writer.update(screen, {c.rows, c.columns}, false));
    EXPECT_EQ(terminal.differencesFrom(screen, c.expectedTop, true), "")
        << c.rows << "x" << c.columns << " cursor row " << c.cursorRow;
  }
}

TEST(FrameWriter, CursorMovingOutOfViewShiftsTheShownRows) {
  Screen screen = busyScreen();
  FrameWriter writer(true);
  ReplayTerminal terminal(10, 80);
  const struct {
    int cursorRow;
    int expectedTop;
  } moves[] = {{0, 0}, {24, 15}, {20, 11}, {9, 0}, {24, 15}};
  for (const auto& move : moves) {
    screen.setCursor(move.cursorRow, 5);
    screen.writeText("x");
    terminal.feed(writer.update(screen, {10, 80}, false));
    EXPECT_EQ(terminal.differencesFrom(screen, move.expectedTop, true), "")
        << "cursor row " << move.cursorRow;
  }
}

TEST(FrameWriter, ResizeOrRepaintDrawsEverythingAgain) {
  const Screen screen = busyScreen();
  FrameWriter writer(true);
  ReplayTerminal first(kRows, kColumns);
  first.feed(writer.update(screen, {kRows, kColumns}, false));

  // The terminal's contents are unknown after a resize or a stop: garbage must not survive.
  ReplayTerminal resized(24, 80, "@");
  resized.feed(writer.update(screen, {24, 80}, false));
  EXPECT_EQ(resized.differencesFrom(screen, 0, true), "");

  ReplayTerminal repainted(24, 80, "@");
  repainted.feed(writer.update(screen, {24, 80}, true));
  EXPECT_EQ(repainted.differencesFrom(screen, 0, true), "");
}

// Keeps every screen that a run shows at its waits.
class FrameRecorder : public Display {
 public:
  void present(const Screen& screen) override { frames.push_back(screen); }
  std::vector<Screen> frames;
};

TEST(FrameWriter, EveryFrameOfAWholeRunReplaysToTheModel) {
  FrameRecorder recorder;
  // Both help pages twice (by "?" and by "/?"), the prompts, then pages and nights.
  MemoryByteSource bytes("xcxC15 3 87\n37.25.30\ny\n\n \nn\n");
  StreamInput input(bytes);
  {
    Console console(recorder, input);
    const heliotab::input::FixedClock clock({18, 0, 0, 7, 3, 1987});
    NoPacer pacer;
    control::Run run(console, clock, pacer);
    control::executeRun(run, {"heliotab", "?", "/?"});
  }
  ASSERT_GT(recorder.frames.size(), 450u);
  for (const TerminalSize size :
       {TerminalSize{25, 80}, TerminalSize{24, 80}, TerminalSize{40, 120}}) {
    FrameWriter writer(true);
    ReplayTerminal terminal(size.rows, size.columns);
    for (std::size_t i = 0; i < recorder.frames.size(); ++i) {
      const Screen& frame = recorder.frames[i];
      terminal.feed(writer.update(frame, size, false));
      ASSERT_EQ(terminal.differencesFrom(frame, firstShownRow(frame.cursor().row, size.rows), true),
                "")
          << size.rows << "x" << size.columns << " frame " << i;
    }
  }
}

TEST(TerminalTables, AttributesTakeTheirColoursInAnsiOrder) {
  // Expected renditions in ANSI numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue,
  // 5 magenta, 6 cyan, 7 white; -1 the terminal's default.
  const struct {
    std::uint8_t attr;
    Rendition expected;
  } cases[] = {
      {7, {-1, -1, false, false}},  {223, {7, 5, true, true}},    {0x1E, {3, 4, true, false}},
      {0x04, {1, 0, false, false}}, {0x01, {4, 0, false, false}}, {0x70, {0, 7, false, false}},
      {0x4F, {7, 1, true, false}},  {0x87, {7, 0, false, true}},  {0x0F, {7, 0, true, false}},
      {0x00, {0, 0, false, false}}, {0x36, {3, 6, false, false}}, {0xAC, {1, 2, true, true}},
  };
  for (const auto& c : cases) {
    ReplayTerminal terminal(1, 4);
    terminal.feed("\x1b[?7l");
    terminal.feed(sgrSequence(c.attr));
    terminal.feed("x");
    EXPECT_EQ(terminal.cell(0, 0).rendition, c.expected) << "attribute " << int(c.attr);
    EXPECT_EQ(terminal.errors().size(), 0u) << "attribute " << int(c.attr);
  }
}

TEST(TerminalTables, NoGlyphIsAControlCharacter) {
  for (const bool utf8 : {true, false}) {
    for (int code = 0; code < 256; ++code) {
      const std::string_view glyph = cellGlyph(static_cast<std::uint8_t>(code), utf8);
      ASSERT_FALSE(glyph.empty()) << code;
      const auto first = static_cast<unsigned char>(glyph[0]);
      EXPECT_TRUE(first >= 0x20 && first != 0x7F) << "code " << code << " utf8 " << utf8;
      if (!utf8) {
        EXPECT_LT(first, 0x80) << "code " << code;
      } else if (first == 0xC2) {
        EXPECT_GE(static_cast<unsigned char>(glyph[1]), 0xA0) << "C1 control for code " << code;
      }
    }
  }
}

}  // namespace
}  // namespace heliotab::console
