// Raw keys and the line editor, fed through pipes: what is stored, what the model echoes, what
// reaches the terminal, and how a break ends the run.
#include "platform/posix/terminal_input.hpp"
#include "support/key_print.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/program_exit.hpp"

namespace heliotab::posix {
namespace {

using namespace console;

class CountingDisplay : public Display {
 public:
  void present(const Screen& screen) override {
    ++presents;
    if (onPresent) {
      onPresent(screen);
    }
  }
  int presents = 0;
  std::function<void(const Screen&)> onPresent;
};

struct Pipe {
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    readEnd = fds[0];
    writeEnd = fds[1];
    ::fcntl(readEnd, F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    closeWriter();
    ::close(readEnd);
  }
  void write(std::string_view bytes) const {
    ASSERT_EQ(::write(writeEnd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  void closeWriter() {
    if (writeEnd >= 0) {
      ::close(writeEnd);
      writeEnd = -1;
    }
  }
  std::string readAll() const {
    std::string bytes;
    char buffer[256];
    for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  int readEnd = -1;
  int writeEnd = -1;
};

// A clock that moves on by a few milliseconds whenever it is read, so that escape timing does
// not depend on how fast the test runs.
MonotonicClock steppingClock() {
  auto time = std::make_shared<std::int64_t>(0);
  return [time] { return *time += 7; };
}

std::chrono::steady_clock::time_point soon(int milliseconds) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
}

struct Keyboard {
  explicit Keyboard(bool utf8 = true)
      : input(keys.readEnd, terminal.writeEnd, utf8, display, wake.readEnd, steppingClock()) {}
  Pipe keys;
  Pipe terminal;
  Pipe wake;
  CountingDisplay display;
  TerminalInput input;
  Screen screen;
};

// The codes of a model row from `column`, trailing blanks removed.
std::string rowCodes(const Screen& screen, int row, int column = 0) {
  const std::string text = screen.trimmedRow(row);
  return text.size() > static_cast<std::size_t>(column) ? text.substr(column) : "";
}

TEST(TerminalInput, ReadLineStoresAndEchoesWhatIsTyped) {
  const struct {
    const char* name;
    std::string typed;
    int expectedLength;
    std::string stored;
    std::string echoed;
  } cases[] = {
      {"digits and Enter", "21\r", 2, "21", "21"},
      {"line feed ends too", "6\n", 1, "6", "6"},
      {"empty line", "\r", 0, "", ""},
      {"backspace and delete",
       "2x\x7f"
       "1\b\b3\r",
       1, "3", "3"},
      {"backspace at the start",
       "\x7f\x7f"
       "5\r",
       1, "5", "5"},
      {"arrow swallowed",
       "4\x1b[A\x1b[1;5C"
       "0\x1bOP\r",
       2, "40", "40"},
      {"NUL stored, where the scan of the line ends; it shows as a blank",
       std::string("1\0"
                   "2\r",
                   4),
       3, "1", "1 2"},
      {"control codes and ESC shown as glyphs, the tab as blanks",
       "a\x01\t\x1b"
       "b\r",
       5,
       "a\x01\t\x1b"
       "b",
       "a\x01    \x1b"
       "b"},
      {"UTF-8 mapped to code page 437", "\xc3\xa9\xe2\x99\xa5\xe2\x98\x83\r", 3, "\x82\x03?",
       "\x82\x03?"},
      {"Ctrl-Z ends a line", "75\x1a", 2, "75", "75"},
      {"Ctrl-D ends a line", "75\x04", 2, "75", "75"},
  };
  for (const auto& c : cases) {
    Keyboard keyboard;
    keyboard.screen.setCursor(3, 10);
    keyboard.keys.write(c.typed);
    LineStore store{};
    EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), c.expectedLength) << c.name;
    EXPECT_EQ(std::string(store.data()), c.stored) << c.name;
    EXPECT_EQ(rowCodes(keyboard.screen, 3, 10), c.echoed) << c.name;
    EXPECT_EQ(keyboard.screen.cursor(), (CursorPosition{4, 0})) << c.name << ": line end echoed";
    EXPECT_EQ(keyboard.terminal.readAll(), "") << c.name << ": nothing sent past the model";
  }
}

TEST(TerminalInput, EndOfInputAtTheStartOfALine) {
  for (const std::string typed : {"\x04", "\x1a", "\x1b[A\x04"}) {
    Keyboard keyboard;
    keyboard.keys.write(typed);
    LineStore store{};
    EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), kEndOfInput);
    EXPECT_EQ(keyboard.screen.cursor(), (CursorPosition{0, 0})) << "nothing echoed";
  }
  Keyboard closed;
  closed.keys.write("12");
  closed.keys.closeWriter();
  LineStore store{};
  EXPECT_EQ(closed.input.readLine(closed.screen, store), 2) << "a hang-up ends the line";
  EXPECT_EQ(closed.input.readLine(closed.screen, store), kEndOfInput);
  EXPECT_EQ(closed.input.pollKey(closed.screen), Key::end());
}

TEST(TerminalInput, LoneEscapeIsStoredAsAGlyphAfterItsWait) {
  Keyboard keyboard;
  // Enter is typed only once the ESC has shown on the screen, so the ESC stood alone.
  keyboard.display.onPresent = [&](const Screen& screen) {
    if (screen.cell(0, 0).ch == kEscape && screen.cursor().column == 1) {
      keyboard.keys.write("\r");
    }
  };
  keyboard.keys.write("\x1b");
  LineStore store{};
  EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), 1);
  EXPECT_EQ(std::string(store.data()), "\x1b");
}

TEST(TerminalInput, FullLineRingsOnceForEachBatchOfRefusedCharacters) {
  Keyboard keyboard;
  keyboard.screen.setCursor(24, 60);
  // The first batch overflows by many characters: one bell. Each later batch that is refused
  // rings once more, once its echo has been presented.
  keyboard.keys.write(std::string(kMaxLineLength + 300, '7'));
  keyboard.display.onPresent = [&](const Screen&) {
    const int presents = keyboard.display.presents;
    if (presents == 1) {
      keyboard.keys.write("77");
    } else if (presents == 2) {
      keyboard.keys.write(
          "\x7f"
          "8\r");
    }
  };
  LineStore store{};
  EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), kMaxLineLength);
  EXPECT_EQ(std::string(store.data()), std::string(kMaxLineLength - 1, '7') + "8");
  EXPECT_EQ(keyboard.terminal.readAll(), "\a\a");

  // A paste that overflows and ends the line in one read still rings, once.
  Keyboard pasted;
  pasted.keys.write(std::string(kMaxLineLength + 10, '7') + "\r");
  EXPECT_EQ(pasted.input.readLine(pasted.screen, store), kMaxLineLength);
  EXPECT_EQ(pasted.terminal.readAll(), "\a");
}

TEST(TerminalInput, BackspaceErasesAcrossAWrappedEcho) {
  Keyboard keyboard;
  keyboard.screen.setCursor(5, 0);
  keyboard.screen.writeText(std::string(77, '.'));
  keyboard.keys.write("abcde\b\b\b\b\r");
  LineStore store{};
  EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), 1);
  EXPECT_EQ(rowCodes(keyboard.screen, 5), std::string(77, '.') + "a");
  EXPECT_EQ(rowCodes(keyboard.screen, 6), "");
}

TEST(TerminalInput, KeysReadTogetherArePresentedOnceAndEachLaterKeyAgain) {
  Keyboard keyboard;
  std::vector<std::string> shown;
  keyboard.display.onPresent = [&](const Screen& screen) {
    shown.push_back(rowCodes(screen, 0));
    if (shown.size() == 1) {
      keyboard.keys.write("4");
    } else if (shown.size() == 2) {
      keyboard.keys.write("\r");
    }
  };
  // A paste: many bytes in one read, edited in full before the first present.
  keyboard.keys.write(
      "12\x7f"
      "3\t5");
  LineStore store{};
  EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), 5);
  EXPECT_EQ(shown, (std::vector<std::string>{"13      5", "13      54"}));
}

TEST(TerminalInput, PollKeyGivesOneKeyPerCharacterOrSequence) {
  Keyboard keyboard;
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::none());
  keyboard.keys.write("c\x1b[15~\xc3\xa9\x1bOA\r");
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::text('c'));
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::special());
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::text(0x82, true));
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::special());
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::control('\r'));
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::none());
  keyboard.keys.write("\x1b");
  Key key;
  for (int pass = 0; pass < 20 && key == Key::none(); ++pass) {
    key = keyboard.input.pollKey(keyboard.screen);
  }
  EXPECT_EQ(key, Key::control(kEscape));
}

TEST(TerminalInput, CtrlCIsABreakAtEveryWait) {
  const auto expectBreak = [](auto&& wait, const char* what) {
    try {
      wait();
      ADD_FAILURE() << what << ": no break";
    } catch (const ProgramExit& exit) {
      EXPECT_EQ(exit.status, kBreakStatus) << what;
      EXPECT_EQ(exit.signal, SIGINT) << what;
    }
  };
  {
    Keyboard keyboard;
    keyboard.screen.setCursor(2, 40);
    keyboard.keys.write(
        "12\x03"
        "34\r");
    LineStore store{};
    expectBreak([&] { keyboard.input.readLine(keyboard.screen, store); }, "line");
    EXPECT_EQ(rowCodes(keyboard.screen, 2, 40), "12^C");
  }
  {
    Keyboard keyboard;
    keyboard.keys.write("\x03");
    expectBreak([&] { keyboard.input.pollKey(keyboard.screen); }, "key test");
  }
  {
    Keyboard keyboard;
    keyboard.keys.write("\x03");
    expectBreak([&] { keyboard.input.waitKey(keyboard.screen); }, "key wait");
  }
  {
    Keyboard keyboard;
    keyboard.keys.write("5\x03");
    expectBreak([&] { keyboard.input.pauseUntil(soon(5)); }, "pause");
  }
}

TEST(TerminalInput, KeysTypedDuringAPauseWaitForTheNextRead) {
  Keyboard keyboard;
  keyboard.keys.write("87");
  keyboard.input.pauseUntil(soon(2));
  EXPECT_EQ(keyboard.keys.readAll(), "") << "the pause took the keys from the terminal";
  keyboard.keys.write("\r");
  LineStore store{};
  EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), 2);
  EXPECT_EQ(std::string(store.data()), "87");
}

TEST(TerminalInput, AWakeUpPresentsTheScreenAgain) {
  Keyboard keyboard;
  keyboard.wake.write("x");
  EXPECT_EQ(keyboard.input.pollKey(keyboard.screen), Key::none());
  EXPECT_EQ(keyboard.display.presents, 1);
  EXPECT_EQ(keyboard.wake.readAll(), "") << "wake-up taken";
}

TEST(TerminalInput, KeyWaitBlocksUntilAKeyAndPresentsOnAWakeUp) {
  Keyboard keyboard;
  // Nothing is typed until the wake-up has been presented; a NUL then is no key.
  keyboard.display.onPresent = [&](const Screen&) { keyboard.keys.write(std::string("\0k", 2)); };
  keyboard.wake.write("x");
  EXPECT_EQ(keyboard.input.waitKey(keyboard.screen), Key::text('k'));
  EXPECT_EQ(keyboard.display.presents, 1);
}

TEST(TerminalInput, BytesAboveAsciiHaveNoGlyphOutsideUtf8) {
  Keyboard keyboard(false);
  keyboard.keys.write(
      "\xe9"
      "1\r");
  LineStore store{};
  EXPECT_EQ(keyboard.input.readLine(keyboard.screen, store), 2);
  EXPECT_EQ(std::string(store.data()), "?1");
}

}  // namespace
}  // namespace heliotab::posix
