// The terminal writer judged by effect: its bytes replayed into a small terminal must show the
// model, on terminals of every size, frame after frame.
#include "console/frame_writer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/terminal_tables.hpp"
#include "support/memory_console.hpp"
#include "support/terminal_replay.hpp"

namespace heliotab::console {
namespace {

using testing::Rendition;
using testing::ReplayTerminal;

// A terminal as the session leaves it before the first frame: autowrap off.
ReplayTerminal enteredTerminal(int rows, int columns, std::string_view fill = " ") {
  ReplayTerminal terminal(rows, columns, fill);
  terminal.feed("\x1b[?7l");
  return terminal;
}

// What a writer without any choice would send: for every run of changed cells an absolute move,
// the colours of each cell that needs them and the glyphs, then the cursor placed absolutely.
std::size_t naiveBytes(const Screen& before, const Screen& after) {
  std::size_t bytes = 0;
  int attr = -1;
  for (int r = 0; r < kRows; ++r) {
    bool inRun = false;
    for (int c = 0; c < kColumns; ++c) {
      const Cell wanted = after.cell(r, c);
      if (wanted == before.cell(r, c)) {
        inRun = false;
        continue;
      }
      if (!inRun) {
        bytes += ("\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H").size();
        inRun = true;
      }
      if (wanted.attr != attr) {
        bytes += sgrSequence(wanted.attr).size();
        attr = wanted.attr;
      }
      bytes += cellGlyph(wanted.ch, true).size();
    }
  }
  const CursorPosition cursor = after.cursor();
  return bytes +
         ("\x1b[" + std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.column + 1) + "H")
             .size();
}

// A page of text on every row but the last, which holds a short line.
Screen textPage() {
  Screen screen;
  for (int r = 0; r < kRows - 1; ++r) {
    screen.setCursor(r, 0);
    screen.writeText("  " + std::to_string(19 + r % 5) +
                     ":15    14:15        14:13      57.4"
                     "        249.6 row " +
                     std::to_string(r));
  }
  screen.setCursor(kRows - 1, 0);
  screen.writeText("      Did you wish to continue(Y or N)? ");
  return screen;
}

// A prompt with the cursor after it, as the questions show them.
Screen promptScreen() {
  Screen screen;
  screen.setCursor(12, 9);
  screen.writeText(" Please enter the day(#) of the Month ");
  return screen;
}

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
    ReplayTerminal terminal = enteredTerminal(kRows, kColumns, "#");
    terminal.feed(writer.update(screen, {kRows, kColumns}, false));
    EXPECT_EQ(terminal.differencesFrom(screen, 0, utf8), "") << "utf8 " << utf8;
  }
}

// Each case draws a screen, changes it and checks the frame that follows by its effect: the
// replayed terminal shows the model, a second frame sends nothing, and where the case is about
// a cheaper way it sends fewer bytes than one absolute move per changed run; where it is about
// the cursor, it stays shown through an echo and a short frame, and is hidden while a long one
// is written.
TEST(FrameWriter, EveryKindOfChangeLeavesTheModelOnTheTerminal) {
  enum Cursor { any, staysShown, hiddenMeanwhile };
  struct Case {
    const char* what;
    std::function<Screen()> start;
    std::function<void(Screen&)> change;
    bool cheaperThanNaive;
    Cursor cursor;
    bool scrolls;
  };
  const auto nothing = [](Screen&) {};
  const Case cases[] = {
      {"an unchanged screen", busyScreen, nothing, false, staysShown, false},
      {"echo of one key", promptScreen, [](Screen& s) { s.writeText("2"); }, true, staysShown,
       false},
      {"a batch of keys", promptScreen, [](Screen& s) { s.writeText("21 6 87"); }, true, staysShown,
       false},
      {"backspace over a typed key",
       [] {
         Screen s = promptScreen();
         s.writeText("21");
         return s;
       },
       [](Screen& s) { s.writeText("\b \b"); }, true, staysShown, false},
      {"the cursor moved to another row", promptScreen, [](Screen& s) { s.setCursor(13, 9); },
       false, staysShown, false},
      {"a new prompt below the answer",
       [] {
         Screen s = promptScreen();
         s.writeText("21");
         return s;
       },
       [](Screen& s) { s.writeText("\n\n Please enter the Month(#) "); }, true, staysShown, false},
      {"the answer and the next prompt in one frame", promptScreen,
       [](Screen& s) { s.writeText("21\n\n Please enter the Month(#) "); }, true, staysShown,
       false},
      {"one cell changed away from the cursor", promptScreen,
       [](Screen& s) {
         const CursorPosition at = s.cursor();
         s.setCursor(2, 30);
         s.writeText("7");
         s.setCursor(at.row, at.column);
       },
       false, staysShown, false},
      {"a page written over the questions", promptScreen,
       [](Screen& s) {
         const Screen page = textPage();
         for (int r = 0; r < kRows; ++r) {
           for (int c = 0; c < kColumns; ++c) {
             s.setCursor(r, c);
             s.putChar(page.cell(r, c).ch);
           }
         }
         s.setCursor(page.cursor().row, page.cursor().column);
       },
       true, hiddenMeanwhile, false},
      {"a scroll by one line", textPage,
       [](Screen& s) { s.writeText("y\n  Data is for Lat: 40.0000N"); }, true, any, true},
      {"a scroll by several lines", textPage,
       [](Screen& s) { s.writeText("n\n\n  Data is for Lat: 40.0000N\n Thanks for Using me"); },
       true, any, true},
      {"a cleared bottom", textPage,
       [](Screen& s) {
         for (int r = 9; r < kRows - 1; ++r) {
           s.setCursor(r, 0);
           s.writeText(std::string(kColumns, ' '));
         }
         s.setCursor(kRows - 1, 0);
         s.writeText(std::string(kColumns - 1, ' '));
         s.setCursor(9, 0);
       },
       true, any, false},
      {"a cleared screen", busyScreen, [](Screen& s) { s.clearScreen(); }, true, any, false},
      {"the end of a row erased", textPage,
       [](Screen& s) {
         s.setCursor(4, 20);
         s.writeText(std::string(40, ' '));
         s.setCursor(4, 20);
       },
       true, any, false},
      {"a short gap and a long gap on one row", textPage,
       [](Screen& s) {
         for (const int column : {3, 6, 60}) {
           s.setCursor(7, column);
           s.writeText("#");
         }
       },
       true, any, false},
      {"text in other colours while the cursor is hidden", busyScreen,
       [](Screen& s) {
         s.hideCursor();
         s.setCursor(3, 3);
         s.writeAttrText("recoloured", 0x1E);
         s.setCursor(23, 70);
         s.putChar(1);
       },
       false, any, false},
  };
  for (const Case& c : cases) {
    for (const TerminalSize size : {TerminalSize{kRows, kColumns}, TerminalSize{40, 120}}) {
      for (const bool tabs : {false, true}) {
        Screen screen = c.start();
        FrameWriter writer(true, true, WriterLevers{.tabStops = tabs});
        ReplayTerminal terminal = enteredTerminal(size.rows, size.columns);
        terminal.feed(writer.update(screen, size, false));
        const Screen before = screen;
        const int scrollsBefore = terminal.scrolls();
        c.change(screen);
        const std::string bytes = writer.update(screen, size, false);
        terminal.feed(bytes);
        const std::string where = std::string(c.what) + " on " + std::to_string(size.rows) + "x" +
                                  std::to_string(size.columns) + (tabs ? " with tabs" : "");
        EXPECT_EQ(terminal.differencesFrom(screen, 0, true), "") << where;
        EXPECT_EQ(writer.update(screen, size, false), "") << where << ", shown again";
        if (c.cheaperThanNaive) {
          EXPECT_LT(bytes.size(), naiveBytes(before, screen)) << where;
        }
        if (c.cursor != any) {
          EXPECT_EQ(bytes.find("\x1b[?25l") != std::string::npos, c.cursor == hiddenMeanwhile)
              << where;
        }
        if (c.scrolls) {
          EXPECT_GT(terminal.scrolls(), scrollsBefore) << where;
        }
      }
    }
  }
}

// A terminal whose stops were changed (as by `tabs -4`) still shows the model: a repaint sets
// every stop the tabs count on, and the stops given back are at every eighth column.
TEST(FrameWriter, TabsReachTheModelWhateverStopsTheTerminalHad) {
  ReplayTerminal terminal = enteredTerminal(kRows, kColumns);
  const std::vector<int> everyEighth = terminal.tabStops();
  std::string everyFourth = "\x1b[3g";
  for (int c = 4; c < kColumns; c += 4) {
    everyFourth += "\x1b[" + std::to_string(c + 1) + "G\x1bH";
  }
  terminal.feed(everyFourth + "\r");
  FrameWriter writer(true, true, WriterLevers{.tabStops = true});
  Screen screen = textPage();
  terminal.feed(writer.update(screen, {kRows, kColumns}, false));
  for (int r = 0; r < kRows - 1; ++r) {
    screen.setCursor(r, 2);
    screen.writeText(std::to_string(10 + r) + ":45     " + std::to_string(r % 10) +
                     ":45         9:43      3.1         62.4");
  }
  terminal.feed(writer.update(screen, {kRows, kColumns}, false));
  EXPECT_EQ(terminal.differencesFrom(screen, 0, true), "");
  terminal.feed(tabStopsGivenBack(kColumns));
  EXPECT_EQ(terminal.tabStops(), everyEighth);
  EXPECT_EQ(terminal.errors(), std::vector<std::string>{});
}

// The last frame gives the stops back by itself, whatever it draws and wherever its text
// passes: afterwards the terminal has a stop at every eighth column of its width and no other.
TEST(FrameWriter, TheLastFrameGivesTheTabStopsBack) {
  const struct {
    const char* what;
    std::function<void(Screen&)> change;
    bool repaint;
  } cases[] = {
      {"a line of text below the page",
       [](Screen& s) {
         s.setCursor(23, 0);
         s.writeText(" Thanks for Using me,,,I hope you found your Information.");
       },
       false},
      {"text that passes only some of the stops",
       [](Screen& s) {
         s.setCursor(3, 30);
         s.writeText("x  y   z");
         s.setCursor(5, 70);
         s.writeAttrText("cc", 0x1E);
       },
       false},
      {"the page rewritten in other colours",
       [](Screen& s) {
         for (int r = 0; r < kRows; ++r) {
           s.setCursor(r, 0);
           s.writeAttrText(std::string(kColumns - 1, static_cast<char>('a' + r % 26)), 0x17);
         }
       },
       false},
      {"nothing changed", [](Screen&) {}, false},
      {"a repaint", [](Screen&) {}, true},
  };
  for (const auto& c : cases) {
    for (const TerminalSize size : {TerminalSize{kRows, kColumns}, TerminalSize{40, 120},
                                    TerminalSize{20, 60}, TerminalSize{10, 40}}) {
      const std::string where = std::string(c.what) + " on " + std::to_string(size.rows) + "x" +
                                std::to_string(size.columns);
      ReplayTerminal terminal = enteredTerminal(size.rows, size.columns);
      const std::vector<int> everyEighth = terminal.tabStops();
      FrameWriter writer(true, true, WriterLevers{.tabStops = true});
      // The cursor hidden throughout: the last frame leaves it to the bytes that give the
      // terminal back.
      Screen screen = textPage();
      screen.hideCursor();
      terminal.feed(writer.update(screen, size, false));
      ASSERT_NE(terminal.tabStops(), everyEighth) << where;
      c.change(screen);
      terminal.feed(writer.finalUpdate(screen, size, c.repaint));
      EXPECT_EQ(terminal.tabStops(), everyEighth) << where;
      const View view = writer.view();
      EXPECT_EQ(terminal.differencesFrom(screen, view.top, true, view.left), "") << where;
      EXPECT_EQ(terminal.errors(), std::vector<std::string>{}) << where;
    }
  }
}

TEST(FrameWriter, LaterFramesBringTheTerminalUpToDateAndAnUnchangedScreenCostsNothing) {
  Screen screen = busyScreen();
  FrameWriter writer(true);
  ReplayTerminal terminal = enteredTerminal(kRows, kColumns);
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
  screen.showCursor();
  step("cursor shown again");
  screen.writeText("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
  step("scrolled off entirely");
  screen.clearScreen();
  step("cleared");
}

TEST(FrameWriter, SmallTerminalShowsTheCellsAroundTheCursorAndNothingPastItsEdge) {
  struct Case {
    int rows;
    int columns;
    int cursorRow;
    int cursorColumn;
    View expected;
  };
  const Case cases[] = {
      {24, 80, 24, 78, {1, 0}},   {24, 80, 23, 78, {0, 0}},  {24, 80, 3, 78, {0, 0}},
      {10, 40, 24, 78, {15, 40}}, {10, 40, 3, 10, {0, 0}},   {10, 40, 12, 47, {3, 21}},
      {1, 1, 17, 30, {17, 30}},   {30, 120, 24, 78, {0, 0}}, {25, 79, 24, 78, {0, 0}},
      {5, 200, 4, 78, {0, 0}},    {5, 200, 20, 78, {16, 0}}, {20, 60, 12, 47, {0, 0}},
      {20, 60, 12, 70, {0, 20}},
  };
  for (const Case& c : cases) {
    Screen screen = busyScreen();
    screen.setCursor(c.cursorRow, c.cursorColumn);
    FrameWriter writer(true);
    ReplayTerminal terminal = enteredTerminal(c.rows, c.columns);
    terminal.feed(writer.update(screen, {c.rows, c.columns}, false));
    const std::string where = std::to_string(c.rows) + "x" + std::to_string(c.columns) +
                              " cursor " + std::to_string(c.cursorRow) + "," +
                              std::to_string(c.cursorColumn);
    EXPECT_EQ(writer.view(), c.expected) << where;
    EXPECT_EQ(terminal.differencesFrom(screen, c.expected.top, true, c.expected.left), "") << where;
  }
}

TEST(FrameWriter, TheViewFollowsTheShownCursorAndStaysPutWhileItIsHidden) {
  // On a 10x40 terminal, one step after the other.
  const struct {
    int row;
    int column;
    bool visible;
    View expected;
  } steps[] = {
      {20, 30, false, {0, 0}},    // hidden from the start: the top left
      {24, 5, true, {15, 0}},     // shown: its row at the bottom
      {24, 45, true, {15, 19}},   // past the right edge: two thirds across
      {24, 55, true, {15, 19}},   // typing on within the view
      {24, 59, true, {15, 33}},   // past the edge again
      {24, 40, true, {15, 14}},   // back, too little text before it: a step back
      {20, 78, false, {15, 14}},  // hidden: nothing moves
      {9, 38, true, {0, 0}},      // near the top, the row up to the cursor fits: column 0
      {9, 20, true, {0, 0}},      // the start of the row in view
  };
  Screen screen = busyScreen();
  FrameWriter writer(true);
  ReplayTerminal terminal = enteredTerminal(10, 40);
  for (const auto& step : steps) {
    screen.setCursor(step.row, step.column);
    screen.writeText("x\b");
    step.visible ? screen.showCursor() : screen.hideCursor();
    terminal.feed(writer.update(screen, {10, 40}, false));
    const std::string where = std::to_string(step.row) + "," + std::to_string(step.column);
    EXPECT_EQ(writer.view(), step.expected) << where;
    EXPECT_EQ(terminal.differencesFrom(screen, step.expected.top, true, step.expected.left), "")
        << where;
  }
}

TEST(FrameWriter, ResizeOrRepaintDrawsEverythingAgain) {
  const Screen screen = busyScreen();
  FrameWriter writer(true);
  ReplayTerminal first = enteredTerminal(kRows, kColumns);
  first.feed(writer.update(screen, {kRows, kColumns}, false));

  // The terminal's contents are unknown after a resize or a stop: garbage must not survive.
  ReplayTerminal resized = enteredTerminal(24, 80, "@");
  resized.feed(writer.update(screen, {24, 80}, false));
  EXPECT_EQ(resized.differencesFrom(screen, 0, true), "");

  ReplayTerminal repainted = enteredTerminal(24, 80, "@");
  repainted.feed(writer.update(screen, {24, 80}, true));
  EXPECT_EQ(repainted.differencesFrom(screen, 0, true), "");
}

TEST(FrameWriter, TheShellGoesOnBelowTheLowestTextOrTheCursor) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> draw;
    TerminalSize size;
    int expected;
  };
  const Case cases[] = {
      {"a fault report on row 0",
       [](Screen& s) { s.writeText("Runtime error 200\n"); },
       {25, 80},
       2},
      {"an empty screen", [](Screen&) {}, {25, 80}, 1},
      {"text below the cursor",
       [](Screen& s) {
         s.setCursor(20, 3);
         s.writeText("Thanks");
         s.setCursor(4, 0);
       },
       {25, 80},
       21},
      {"a hidden cursor below the text",
       [](Screen& s) {
         s.writeText("x");
         s.setCursor(20, 0);
         s.hideCursor();
       },
       {25, 80},
       1},
      {"the bottom row used",
       [](Screen& s) { s.writeText(std::string(24, '\n') + "n"); },
       {25, 80},
       25},
      {"the bottom row on a taller terminal",
       [](Screen& s) { s.writeText(std::string(24, '\n') + "n"); },
       {30, 80},
       25},
      {"a short terminal",
       [](Screen& s) { s.writeText(std::string(14, '\n') + "n"); },
       {10, 80},
       10},
  };
  for (const Case& c : cases) {
    Screen screen;
    c.draw(screen);
    FrameWriter writer(true);
    ReplayTerminal terminal = enteredTerminal(c.size.rows, c.size.columns);
    terminal.feed(writer.finalUpdate(screen, c.size, false));
    EXPECT_EQ(writer.leaveRow(), c.expected) << c.what;
    // The last frame leaves the cursor to the bytes that give the terminal back.
    screen.hideCursor();
    EXPECT_EQ(terminal.differencesFrom(screen, writer.view().top, true), "") << c.what;
  }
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
    pacing::NoPacer pacer;
    control::Run run(console, clock, pacer);
    control::executeRun(run, {"heliotab", "?", "/?"});
  }
  // The title alone presents over 440 frames.
  ASSERT_GT(recorder.frames.size(), 440u);
  for (const TerminalSize size : {TerminalSize{25, 80}, TerminalSize{24, 80}, TerminalSize{40, 120},
                                  TerminalSize{20, 60}, TerminalSize{10, 40}}) {
    for (const bool tabs : {false, true}) {
      FrameWriter writer(true, true, WriterLevers{.tabStops = tabs});
      ReplayTerminal terminal = enteredTerminal(size.rows, size.columns);
      const std::vector<int> ownStops = terminal.tabStops();
      for (std::size_t i = 0; i < recorder.frames.size(); ++i) {
        const Screen& frame = recorder.frames[i];
        terminal.feed(writer.update(frame, size, false));
        const View view = writer.view();
        ASSERT_EQ(terminal.differencesFrom(frame, view.top, true, view.left), "")
            << size.rows << "x" << size.columns << (tabs ? " with tabs" : "") << " frame " << i;
        if (frame.cursorVisible()) {
          ASSERT_EQ(view.top, firstShownRow(frame.cursor().row, size.rows)) << "frame " << i;
        }
      }
      // Given back, the terminal has its stops at every eighth column again, and only those.
      if (tabs) {
        EXPECT_NE(terminal.tabStops(), ownStops) << size.columns << " columns";
        terminal.feed(tabStopsGivenBack(size.columns));
      }
      EXPECT_EQ(terminal.tabStops(), ownStops) << size.columns << " columns";
      EXPECT_EQ(terminal.errors(), std::vector<std::string>{}) << size.columns << " columns";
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
