// The line display: what a terminal that cannot draw receives at each wait, whether the terminal
// echoes the answers itself or they come from elsewhere, and a refused write.
#include "console/line_display.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "console/byte_source.hpp"
#include "console/line_editor.hpp"
#include "console/program_exit.hpp"

namespace heliotab::console {
namespace {

// Reads back what the display wrote into a pipe.
struct Pipe {
  Pipe() {
    int fds[2];
    if (::pipe(fds) == 0) {
      readEnd = fds[0];
      writeEnd = fds[1];
      ::fcntl(readEnd, F_SETFL, O_NONBLOCK);
    }
  }
  ~Pipe() {
    ::close(readEnd);
    ::close(writeEnd);
  }
  std::string taken() const {
    std::string bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(readEnd, buffer, sizeof buffer)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  int readEnd = -1;
  int writeEnd = -1;
};

constexpr const char* kDay = "   Day? ";

// An answer typed and echoed into the screen with its line end, as a line wait leaves it.
void typeAnswer(Screen& screen, std::string_view answer) {
  LineStore store{};
  LineEditor editor(screen, store);
  for (const char c : answer) {
    editor.type(static_cast<std::uint8_t>(c));
  }
  editor.finish();
}
constexpr const char* kMonth = "   Month? ";

// A title drawn with the cursor hidden, then two questions, the first one answered with "21".
struct Questions {
  explicit Questions(LineDisplay& display) : display(display) {
    screen.hideCursor();
    screen.setCursor(1, 2);
    screen.writeText("TITLE");
    display.present(screen);
    screen.showCursor();
    screen.setCursor(3, 0);
    screen.writeText(kDay);
    display.present(screen);
  }
  void answerAndAsk() {
    typeAnswer(screen, "21");
    screen.writeText("\n");
    screen.writeText(kMonth);
    display.present(screen);
  }
  LineDisplay& display;
  Screen screen;
};

TEST(LineDisplay, WritesChangedRowsAndLeavesThePromptOpen) {
  const struct {
    bool terminalEchoes;
    const char* afterAnswer;
  } cases[] = {
      // The terminal's line mode already shows "21" and its line end.
      {true, "\n   Month? "},
      // Nobody typed it here: the answer is written after its prompt.
      {false, "21\n\n   Month? "},
  };
  for (const auto& c : cases) {
    Pipe pipe;
    LineDisplay display(pipe.writeEnd, true, c.terminalEchoes);
    Questions questions(display);
    EXPECT_EQ(pipe.taken(), "\n  TITLE\n\n   Day? ") << "echoes " << c.terminalEchoes;
    display.present(questions.screen);
    EXPECT_EQ(pipe.taken(), "") << "a second wait at the same prompt writes nothing";
    questions.answerAndAsk();
    EXPECT_EQ(pipe.taken(), c.afterAnswer) << "echoes " << c.terminalEchoes;
  }
}

TEST(LineDisplay, AClearedScreenIsWrittenFromItsTopAndTheEndWritesTheRest) {
  Pipe pipe;
  LineDisplay display(pipe.writeEnd, false, true);
  Questions questions(display);
  Screen& screen = questions.screen;
  pipe.taken();
  // A row above the prompt changes: it is written again, in order.
  screen.setCursor(1, 2);
  screen.writeText("TITLE 2");
  screen.setCursor(3, 8);
  display.present(screen);
  EXPECT_EQ(pipe.taken(), "  TITLE 2\n   Day? ");

  display.beforeClear(screen);
  screen.clearScreen();
  screen.setCursor(2, 0);
  screen.writeText("page\n\nbye");
  display.finish(screen);
  EXPECT_EQ(pipe.taken(), "\n\npage\n\nbye\n");
}

TEST(LineDisplay, FollowsTheScreenWhenItScrolls) {
  Pipe pipe;
  LineDisplay display(pipe.writeEnd, true, false);
  Screen screen;
  for (int row = 0; row < kRows - 1; ++row) {
    screen.writeText("line\n");
  }
  screen.writeText("Q? ");
  display.present(screen);
  pipe.taken();
  // Each answer and each new prompt move the whole screen up by a row.
  for (const char* answer : {"1", "2"}) {
    typeAnswer(screen, answer);
    screen.writeText("Q? ");
    display.present(screen);
    EXPECT_EQ(pipe.taken(), std::string(answer) + "\nQ? ");
  }
}

TEST(LineDisplay, InputEndedAtAPromptWritesThePromptOnceAndWhatFollowsOnALineOfItsOwn) {
  const struct {
    const char* name;
    bool terminalEchoes;
    // What was typed at the day question before the input ended, as read from the terminal.
    const char* typed;
    const char* afterPrompt;
  } cases[] = {
      {"from elsewhere: the prompt is not written again", false, "", "\n ended\n"},
      {"typed: the end-of-file key echoed no line end", true, "", "\n ended\n"},
      {"typed: the terminal echoed the answer's line end", true, "21\n", " ended\n"},
  };
  for (const auto& c : cases) {
    Pipe pipe;
    MemoryByteSource typed(c.typed);
    LineDisplay display(pipe.writeEnd, true, c.terminalEchoes, &typed);
    Questions questions(display);
    pipe.taken();
    while (typed.next() >= 0) {
    }
    questions.screen.writeText("\n ended");
    display.finish(questions.screen);
    EXPECT_EQ(pipe.taken(), c.afterPrompt) << c.name;
  }
}

TEST(LineDisplay, ARefusedWriteEndsTheRunAndIsKept) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) {
    GTEST_SKIP() << "no /dev/full here";
  }
  LineDisplay display(full, true, true);
  Screen screen;
  screen.writeText("   Day? ");
  try {
    display.present(screen);
    ADD_FAILURE() << "the write error did not end the run";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, kWriteErrorStatus);
  }
  EXPECT_EQ(display.writeError(), ENOSPC);
  display.finish(screen);
  EXPECT_EQ(display.writeError(), ENOSPC);
  ::close(full);
}

}  // namespace
}  // namespace heliotab::console
