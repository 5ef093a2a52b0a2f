// One table of input cases run against both back ends that receive bytes: a pipe or file
// (StreamInput) and a raw terminal (TerminalInput, fed through a pipe). Typed and piped input
// follow one set of rules, so wherever the two can be compared they store, echo and return the
// same; the few keys that only a terminal has (Enter's carriage return, its end-of-file key and
// the break) are the cases that differ, and each says how.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/program_exit.hpp"
#include "console/stream_input.hpp"
#include "platform/posix/terminal_input.hpp"
#include "support/key_print.hpp"

namespace heliotab::posix {
namespace {

using namespace console;

struct LineResult {
  LineResult() = default;
  LineResult(int length, std::string stored, std::string echoed,
             std::optional<int> exit = std::nullopt)
      : length(length), stored(std::move(stored)), echoed(std::move(echoed)), exit(exit) {}

  int length = 0;
  std::string stored;
  std::string echoed;
  // The exit status when the read ended the run (a break).
  std::optional<int> exit;
  friend bool operator==(const LineResult&, const LineResult&) = default;
};

std::ostream& operator<<(std::ostream& out, const LineResult& r) {
  out << "length " << r.length << ", stored '" << r.stored << "', echoed '" << r.echoed << "'";
  if (r.exit) {
    out << ", exit " << *r.exit;
  }
  return out;
}

LineResult readOneLine(Input& input) {
  Screen screen;
  screen.setCursor(3, 10);
  LineStore store{};
  LineResult result;
  try {
    result.length = input.readLine(screen, store);
  } catch (const ProgramExit& exit) {
    result.exit = exit.status;
  }
  result.stored = result.length >= 0 && !result.exit ? std::string(store.data()) : "";
  const std::string row = screen.trimmedRow(3);
  result.echoed = row.size() > 10 ? row.substr(10) : "";
  return result;
}

// The lines stored by reads until the end of input (at most eight), each as stored.
std::vector<std::string> readLines(Input& input) {
  Screen screen;
  LineStore store{};
  std::vector<std::string> lines;
  while (lines.size() < 8 && input.readLine(screen, store) != kEndOfInput) {
    lines.emplace_back(store.data());
  }
  return lines;
}

template <typename Read>
auto pipedWith(const std::string& bytes, Read read) {
  MemoryByteSource source(bytes);
  StreamInput input(source, {}, KeyWait::kNextKey, true);
  return read(input);
}

LineResult piped(const std::string& bytes) {
  return pipedWith(bytes, readOneLine);
}

class NoDisplay : public Display {};

template <typename Read>
auto typedWith(const std::string& bytes, Read read) {
  int keys[2];
  int bell[2];
  EXPECT_EQ(::pipe(keys), 0);
  EXPECT_EQ(::pipe(bell), 0);
  ::fcntl(keys[0], F_SETFL, O_NONBLOCK);
  EXPECT_EQ(::write(keys[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  // The writer closes: what was typed is followed by the end of input, as at a hang-up.
  ::close(keys[1]);
  NoDisplay display;
  TerminalInput input(keys[0], bell[1], true, display);
  const auto result = read(input);
  ::close(keys[0]);
  ::close(bell[0]);
  ::close(bell[1]);
  return result;
}

LineResult typed(const std::string& bytes) {
  return typedWith(bytes, readOneLine);
}

TEST(InputRules, TypedAndPipedLinesFollowOneSetOfRules) {
  const std::string nul(1, '\0');
  const struct {
    const char* name;
    std::string bytes;
    LineResult expected;
  } cases[] = {
      {"digits and a line feed", "21\n", {2, "21", "21"}},
      {"an empty line", "\n", {0, "", ""}},
      {"Backspace and DEL erase",
       "2x\x7f"
       "1\b\b3\n",
       {1, "3", "3"}},
      {"Ctrl-U kills the line",
       "123\x15"
       "4\n",
       {1, "4", "4"}},
      {"Ctrl-W erases a word",
       "40 75\x17"
       "9\n",
       {4, "40 9", "40 9"}},
      {"a tab is stored and echoed up to the tab stop", "1\t2\n", {3, "1\t2", "1     2"}},
      {"a NUL is stored, the scan ends there", "1" + nul + "2\n", {3, "1", "1 2"}},
      {"a UTF-8 character becomes its code page 437 cell", "21\xc3\xa9\n", {3, "21\x82", "21\x82"}},
      {"a character without a cell is '?'", "\xe2\x98\x83\n", {1, "?", "?"}},
      {"malformed UTF-8 is '?' for each piece", "\xc3(\x80\n", {3, "?(?", "?(?"}},
      {"escape sequences are swallowed",
       "4\x1b[A\x1bOP"
       "0\n",
       {2, "40", "40"}},
      {"an ESC that nothing can continue is a glyph", "\x1bx\n", {2, "\x1bx", "\x1bx"}},
      {"other control codes are glyphs", "a\x01\x02\n", {3, "a\x01\x02", "a\x01\x02"}},
      {"Ctrl-Z ends the line",
       "75\x1a"
       "9\n",
       {2, "75", "75"}},
      {"Ctrl-Z first ends the input",
       "\x1a"
       "9\n",
       {kEndOfInput, "", ""}},
      {"the end of input ends the line", "12", {2, "12", "12"}},
      {"the end of input first ends the input", "", {kEndOfInput, "", ""}},
      {"an overlong line keeps 133 characters",
       std::string(140, '7') + "\n",
       {kMaxLineLength, std::string(kMaxLineLength, '7'), std::string(70, '7')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(piped(c.bytes), c.expected) << "piped: " << c.name;
    EXPECT_EQ(typed(c.bytes), c.expected) << "typed: " << c.name;
  }
}

TEST(InputRules, LineEndsEndOneLineEachTypedAndPiped) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"line feeds", "21\n6\n87\n", {"21", "6", "87"}},
      {"pasted CR LF line ends", "21\r\n6\r\n87\r\n", {"21", "6", "87"}},
      {"an empty CR LF line is one empty line", "\r\n\r\n5\r\n", {"", "", "5"}},
      {"a line feed after a CR LF is a line of its own", "1\r\n\n2\n", {"1", "", "2"}},
      {"Ctrl-Z ends each line",
       "21\x1a"
       "6\x1a",
       {"21", "6"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pipedWith(c.bytes, readLines), c.lines) << "piped: " << c.name;
    EXPECT_EQ(typedWith(c.bytes, readLines), c.lines) << "typed: " << c.name;
  }
  // Enter alone ends a line only at a terminal: from a pipe a carriage return is dropped.
  EXPECT_EQ(typedWith("1\r5\n", readLines), (Lines{"1", "5"}));
  EXPECT_EQ(pipedWith("1\r5\n", readLines), (Lines{"15"}));
  EXPECT_EQ(typedWith("1\r\r5\n", readLines), (Lines{"1", "", "5"}));
}

TEST(InputRules, OnlyATerminalHasEnterItsEndOfFileKeyAndTheBreak) {
  const struct {
    const char* name;
    std::string bytes;
    LineResult piped;
    LineResult typed;
  } cases[] = {
      {"a carriage return is Enter at a terminal, dropped in a pipe",
       "2\r1\n",
       {2, "21", "21"},
       {1, "2", "2"}},
      {"Ctrl-D is the terminal's end of file, an ordinary byte in a pipe",
       "7\x04"
       "5\n",
       {3,
        "7\x04"
        "5",
        "7\x04"
        "5"},
       {1, "7", "7"}},
      {"Ctrl-D first ends the input at a terminal",
       "\x04"
       "5\n",
       {2,
        "\x04"
        "5",
        "\x04"
        "5"},
       {kEndOfInput, "", ""}},
      {"Ctrl-C is the break at a terminal, an ordinary byte in a pipe",
       "7\x03"
       "5\n",
       {3,
        "7\x03"
        "5",
        "7\x03"
        "5"},
       {0, "", "7^C", kBreakStatus}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(piped(c.bytes), c.piped) << "piped: " << c.name;
    EXPECT_EQ(typed(c.bytes), c.typed) << "typed: " << c.name;
  }
}

TEST(InputRules, TypedAndPipedKeysAreTheSameKeys) {
  const struct {
    const char* name;
    std::string bytes;
    Key key;
  } cases[] = {
      {"a letter", "c", Key::text('c')},
      {"a UTF-8 character", "\xc3\xa9", Key::text(0x82, true)},
      {"an arrow", "\x1b[A", Key::special()},
      {"a function key", "\x1bOP", Key::special()},
      {"a NUL is no key: the wait goes on", std::string(1, '\0') + "y", Key::text('y')},
      {"the end of input", "", Key::end()},
  };
  for (const auto& c : cases) {
    Screen screen;
    MemoryByteSource source(c.bytes);
    StreamInput stream(source, {}, KeyWait::kNextKey, true);
    EXPECT_EQ(stream.waitKey(screen), c.key) << "piped: " << c.name;

    int keys[2];
    ASSERT_EQ(::pipe(keys), 0);
    ::fcntl(keys[0], F_SETFL, O_NONBLOCK);
    ASSERT_EQ(::write(keys[1], c.bytes.data(), c.bytes.size()), ssize_t(c.bytes.size()));
    ::close(keys[1]);
    NoDisplay display;
    TerminalInput terminal(keys[0], -1, true, display);
    EXPECT_EQ(terminal.waitKey(screen), c.key) << "typed: " << c.name;
    ::close(keys[0]);
  }
}

}  // namespace
}  // namespace heliotab::posix
