// Lines typed at a Windows console: key records, as a read of the console gives them, through
// the console's keys and the keyboard input with the console's rules (its line editing keys,
// Enter, its end-of-file key Ctrl-Z and the break).
#include "platform/windows/console_input.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/program_exit.hpp"

namespace heliotab::windows {
namespace {

INPUT_RECORD keyRecord(bool down, WORD virtualKey, wchar_t unit, DWORD controls) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = unit;
  record.Event.KeyEvent.dwControlKeyState = controls;
  return record;
}

// The press and release of one key.
struct Typed {
  WORD virtualKey;
  wchar_t unit;
  DWORD controls = 0;
};

std::vector<INPUT_RECORD> records(const std::vector<Typed>& keys) {
  std::vector<INPUT_RECORD> all;
  for (const Typed& key : keys) {
    all.push_back(keyRecord(true, key.virtualKey, key.unit, key.controls));
    all.push_back(keyRecord(false, key.virtualKey, key.unit, key.controls));
  }
  return all;
}

std::vector<Typed> text(const std::string& characters) {
  std::vector<Typed> keys;
  for (const char c : characters) {
    keys.push_back(Typed{static_cast<WORD>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c),
                         static_cast<wchar_t>(c)});
  }
  return keys;
}

std::vector<Typed> operator+(std::vector<Typed> a, const std::vector<Typed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Typed> kEnter = {{VK_RETURN, L'\r'}};
const std::vector<Typed> kBackspace = {{VK_BACK, L'\b'}};
const std::vector<Typed> kCtrlBackspace = {{VK_BACK, 0x7F, LEFT_CTRL_PRESSED}};
const std::vector<Typed> kEscape = {{VK_ESCAPE, 0}};
const std::vector<Typed> kCtrlZ = {{'Z', 0x1A, LEFT_CTRL_PRESSED}};
const std::vector<Typed> kCtrlD = {{'D', 0x04, LEFT_CTRL_PRESSED}};
const std::vector<Typed> kCtrlC = {{'C', 0x03, LEFT_CTRL_PRESSED}};
const std::vector<Typed> kUp = {{VK_UP, 0}};

struct LineCase {
  const char* name;
  std::vector<Typed> keys;
  // What a break from the control handler adds before the keys.
  bool breakTyped;
  int length;
  std::string stored;
  std::optional<int> exit;
};

TEST(ConsoleInput, TheConsolesLineEditingKeysEnterEndOfFileAndBreak) {
  const std::vector<LineCase> cases = {
      {"Ctrl+Backspace erases a word, Backspace a character",
       text("12 34") + kCtrlBackspace + kBackspace + kEnter,
       false,
       2,
       "12",
       {}},
      {"Escape clears the answer",
       text("40") + kEscape + text("39.5") + kEnter,
       false,
       4,
       "39.5",
       {}},
      {"an arrow key is no character", text("4") + kUp + text("2") + kEnter, false, 2, "42", {}},
      {"Ctrl-Z ends a line", text("7") + kCtrlZ, false, 1, "7", {}},
      {"Ctrl-Z at the start is the end of input", kCtrlZ, false, console::kEndOfInput, "", {}},
      {"Ctrl-D is a character at a console",
       text("1") + kCtrlD + text("2") + kEnter,
       false,
       3,
       "1\x04"
       "2",
       {}},
      {"a character beyond ASCII becomes its code page 437 cell",
       std::vector<Typed>{{0, L'\u00e9'}} + kEnter,
       false,
       1,
       "\x82",
       {}},
      {"a Ctrl-C record is the break", text("2") + kCtrlC + kEnter, false, 0, "",
       console::kBreakStatus},
      {"Ctrl-C through the control handler is the break", text("21") + kEnter, true, 0, "",
       console::kBreakStatus},
  };
  for (const LineCase& c : cases) {
    bool breakPending = c.breakTyped;
    ConsoleKeys keys(
        nullptr, nullptr, nullptr, [&breakPending] { return std::exchange(breakPending, false); },
        [] { return std::int64_t{0}; });
    const std::vector<INPUT_RECORD> typed = records(c.keys);
    keys.takeRecords(typed.data(), static_cast<DWORD>(typed.size()));
    console::KeyboardInput input(keys, nullptr, consoleRules());
    console::Screen screen;
    console::LineStore store{};
    int length = 0;
    std::optional<int> exit;
    try {
      length = input.readLine(screen, store);
    } catch (const console::ProgramExit& end) {
      exit = end.status;
    }
    EXPECT_EQ(exit, c.exit) << c.name;
    if (!c.exit) {
      EXPECT_EQ(length, c.length) << c.name;
      EXPECT_EQ(std::string(store.data()), c.stored) << c.name;
    }
  }
}

TEST(ConsoleInput, AChangeOfTheWindowsSizeAsksForARepaint) {
  ConsoleKeys keys(
      nullptr, nullptr, nullptr, [] { return false; }, [] { return std::int64_t{0}; });
  INPUT_RECORD resize{};
  resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
  const std::vector<INPUT_RECORD> typed = records(text("5"));
  EXPECT_FALSE(keys.takeRecords(typed.data(), static_cast<DWORD>(typed.size())));
  EXPECT_TRUE(keys.takeRecords(&resize, 1));
  console::Key key;
  ASSERT_TRUE(keys.takeKey(key));
  EXPECT_EQ(key, (console::Key{console::Key::Kind::kText, '5'}));
}

}  // namespace
}  // namespace heliotab::windows
