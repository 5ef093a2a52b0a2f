// The pages through nights in memory: what a terminal shows at each wait, where the rows of a
// page that the sunset closed and the night's lines are never written, against a display that
// sees every screen before its clear, to which the walk writes everything as it comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/stream_input.hpp"
#include "control/run.hpp"
#include "input/clock.hpp"
#include "pacing/pacer.hpp"
#include "support/memory_console.hpp"

namespace heliotab {
namespace {

// Keeps the screen at every wait and at the end; sees cleared screens or not, as told.
class ShownScreens : public console::Display {
 public:
  explicit ShownScreens(bool seesClears) : seesClears(seesClears) {}
  bool seesClearedScreens() const override { return seesClears; }
  void present(const console::Screen& screen) override { add(screen); }
  void finish(const console::Screen& screen) noexcept override { add(screen); }

  std::vector<std::string> screens;

 private:
  void add(const console::Screen& screen) {
    std::string text = testing::screenText(screen);
    const console::CursorPosition cursor = screen.cursor();
    text += "cursor " + std::to_string(cursor.row) + "," + std::to_string(cursor.column);
    screens.push_back(std::move(text));
  }
  bool seesClears;
};

struct Shown {
  std::vector<std::string> screens;
  int status = 0;
};

Shown runShown(bool seesClears, std::vector<std::string_view> words, std::string inputBytes,
               input::ClockReading clock) {
  ShownScreens display(seesClears);
  console::MemoryByteSource bytes(std::move(inputBytes));
  console::StreamInput input(bytes);
  console::Console console(display, input);
  const input::FixedClock fixedClock(clock);
  pacing::NoPacer pacer;
  control::Run run(console, fixedClock, pacer);
  const control::RunEnd end = control::executeRun(run, words);
  console.finish();
  return Shown{std::move(display.screens), end.status};
}

std::string pagesOf(int count) {
  std::string answers;
  for (int k = 0; k < count; ++k) {
    answers += "y\n";
  }
  return answers + "n\n";
}

TEST(PageLoop, ATerminalSeesAtEveryWaitWhatWritingEveryStepShows) {
  struct Case {
    std::vector<std::string_view> words;
    input::ClockReading clock;
    int pages;
    // The last screen's row of the night's line, where the run ends in a night.
    std::string nightRow;
  };
  const Case cases[] = {
      // Nights after a full page and after a page the sunset closed.
      {{"heliotab", "/d21", "/m6", "/y87", "/n40.0000", "/w75.0000"},
       {8, 0, 0, 21, 6, 1987},
       14,
       ""},
      // Started at night: the first page opens at sunrise, over the questions' screen.
      {{"heliotab", "/d21", "/m12", "/y87", "/n40.0000", "/w75.0000"},
       {23, 30, 0, 21, 12, 1987},
       10,
       ""},
      {{"heliotab", "/d1", "/m6", "/y87", "/s33.3000", "/e151.1200"},
       {3, 0, 0, 1, 6, 1987},
       10,
       ""},
      // The polar night begins a few steps into a night: the run ends on its lines.
      {{"heliotab", "/d1", "/m5", "/y87", "/s66.3600", "/w30.0000"},
       {1, 0, 0, 1, 5, 1987},
       60,
       " 2| Date: 5/48/87         Elev Angle = -31.47 Below Horizon\n"},
      {{"heliotab", "/d1", "/m6", "/y87", "/s66.5400", "/w30.0000"},
       {1, 0, 0, 1, 6, 1987},
       60,
       " 2| Date: 6/11/87         Elev Angle = -11.39 Below Horizon\n"},
  };
  for (const Case& c : cases) {
    const Shown all = runShown(true, c.words, pagesOf(c.pages), c.clock);
    const Shown terminal = runShown(false, c.words, pagesOf(c.pages), c.clock);
    const std::string what = std::string(c.words[2]) + " " + std::string(c.words[4]);
    EXPECT_EQ(terminal.status, all.status) << what;
    ASSERT_FALSE(all.screens.empty()) << what;
    if (!c.nightRow.empty()) {
      EXPECT_NE(terminal.screens.back().find(c.nightRow), std::string::npos)
          << what << "\n"
          << terminal.screens.back();
    }
    ASSERT_EQ(terminal.screens.size(), all.screens.size()) << what;
    for (std::size_t k = 0; k < all.screens.size(); ++k) {
      ASSERT_EQ(terminal.screens[k], all.screens[k]) << what << ", screen " << k;
    }
  }
}

}  // namespace
}  // namespace heliotab
