// The title screen's last state, and the help pages' key waits when no key is waiting.
#include "present/title_screen.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>

#include "console/program_exit.hpp"
#include "present/help_pages.hpp"
#include "present/title_colour.hpp"
#include "support/memory_console.hpp"

namespace heliotab::present {
namespace {

// Counts the pauses asked for.
class CountingPacer : public pacing::Pacer {
 public:
  void pause(std::chrono::microseconds length) override {
    ++pauses;
    total += length;
  }
  int pauses = 0;
  std::chrono::microseconds total{0};
};

TEST(TitleScreen, LeavesFrameNameQuestionAndDateAndNoFaceBehind) {
  testing::MemoryConsole memory;
  const input::FixedClock clock({9, 5, 7, 7, 3, 1987});
  CountingPacer pacer;
  showTitleScreen(memory.console, clock, pacer);
  const console::Screen& screen = memory.console.screen();

  EXPECT_EQ(screen.trimmedRow(1), std::string(10, ' ') + "\xC9" + std::string(60, '\xCD') + "\xBB");
  EXPECT_EQ(screen.trimmedRow(10),
            std::string(10, ' ') + "\xC8" + std::string(60, '\xCD') + "\xBC");
  for (int row = 2; row <= 9; ++row) {
    EXPECT_EQ(screen.cell(row, 10).ch, 186) << row;
    EXPECT_EQ(screen.cell(row, 71).ch, 186) << row;
  }
  EXPECT_EQ(screen.trimmedRow(3).substr(36), "HELIOTAB" + std::string(27, ' ') + "\xBA");
  for (int column = 36; column < 44; ++column) {
    EXPECT_EQ(screen.cell(3, column).attr, kNameAttribute);
  }
  EXPECT_EQ(screen.cell(3, 35).attr, console::kNormalAttribute);
  EXPECT_EQ(screen.trimmedRow(7).substr(32, 21), "It's  3-07-87,,      ");
  EXPECT_EQ(screen.trimmedRow(8).substr(23, 34), "do you know where your SUN is ????");
  // Nothing else anywhere: the faces at the three spots and the sun's arc were blanked.
  for (int row : {0, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
    EXPECT_EQ(screen.trimmedRow(row), "") << row;
  }
  EXPECT_EQ(screen.cell(3, 72).ch, ' ');
  EXPECT_EQ((console::CursorPosition{23, 76}), screen.cursor());
  EXPECT_TRUE(screen.cursorVisible());

  // 370 clock passes, three faces of 5800 counts and 71 sun positions of 2300 counts.
  EXPECT_EQ(pacer.pauses, 370 + 3 + 71);
  EXPECT_EQ(pacer.total, 370 * kClockPass + (3 * 5800 + 71 * 2300) * kPauseCount);
}

TEST(TitleScreen, ClockLineShowsTheTimeWhileItRuns) {
  // A pacer that looks at the screen during the first pause.
  struct Peek : pacing::Pacer {
    explicit Peek(const console::Screen& screen) : screen(screen) {}
    void pause(std::chrono::microseconds) override {
      if (line.empty()) {
        line = screen.trimmedRow(7).substr(32);
        visible = screen.cursorVisible();
      }
    }
    const console::Screen& screen;
    std::string line;
    bool visible = true;
  };
  testing::MemoryConsole memory;
  Peek peek(memory.console.screen());
  showTitleScreen(memory.console, input::FixedClock({9, 5, 7, 7, 3, 1987}), peek);
  EXPECT_EQ(peek.line.substr(0, 15), "It's  9:05:07,,");
  EXPECT_FALSE(peek.visible);
}

// Input whose key waits find nothing a few times before the key comes.
class SlowKeys : public console::Input {
 public:
  explicit SlowKeys(std::deque<console::Key> keys) : keys(std::move(keys)) {}
  console::Key pollKey(console::Screen&) override {
    const console::Key key = keys.front();
    keys.pop_front();
    return key;
  }
  int readLine(console::Screen&, console::LineStore&) override { return console::kEndOfInput; }
  std::deque<console::Key> keys;
};

TEST(HelpPages, KeyWaitsWriteTheirPromptsWhileNoKeyComes) {
  testing::RecordingDisplay display;
  using console::Key;
  SlowKeys keys({Key::none(), Key::none(), Key::special(), Key::none(), Key::text('q')});
  console::Console console(display, keys);
  EXPECT_THROW(
      try { showHelpPages(console); } catch (const console::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
        throw;
      },
      console::ProgramExit);
  ASSERT_EQ(display.dumps.size(), 1u);
  EXPECT_NE(display.dumps[0].find("\n           I hope that this program will provide useable "
                                  "information.\n           Hit any key to Continue.........\n"),
            std::string::npos);
  const console::Screen& screen = console.screen();
  EXPECT_EQ(screen.trimmedRow(24), std::string(10, ' ') +
                                       "Hit almost any key to Continue.(c or C will return to "
                                       "Program).");
  EXPECT_EQ(screen.trimmedRow(23), "");
  EXPECT_EQ((console::CursorPosition{24, 73}), screen.cursor());
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_EQ(screen.trimmedRow(2).substr(36), "HELIOTAB");
  EXPECT_EQ(screen.cell(14, 19).attr, kNameAttribute);
  EXPECT_EQ(screen.trimmedRow(18),
            "           rest of the parameters if you answer properly at the end.");
}

TEST(HelpPages, CAndUpperCaseCReturnToACleanScreen) {
  for (std::uint8_t key : {'c', 'C'}) {
    testing::RecordingDisplay display;
    SlowKeys keys({console::Key::text(' '), console::Key::text(key)});
    console::Console console(display, keys);
    showHelpPages(console);
    EXPECT_FALSE(console.screen().holdsText());
    EXPECT_EQ((console::CursorPosition{0, 0}), console.screen().cursor());
  }
}

}  // namespace
}  // namespace heliotab::present
