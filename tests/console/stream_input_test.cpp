// Reading lines and keys from a pipe or file: line ends, Ctrl-Z, long lines, editing keys,
// escape sequences, and the echo into the screen.
#include "console/stream_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/key_print.hpp"

namespace heliotab::console {
namespace {

struct LineRead {
  int length;
  std::string text;
};

std::vector<LineRead> readAllLines(const std::string& bytes) {
  MemoryByteSource source(bytes);
  StreamInput input(source);
  Screen screen;
  LineStore store;
  std::vector<LineRead> lines;
  for (int i = 0; i < 10; ++i) {
    const int length = input.readLine(screen, store);
    lines.push_back({length, length < 0 ? "" : std::string(store.data())});
    if (length < 0 && source.consumed() == bytes.size()) {
      break;
    }
  }
  return lines;
}

TEST(StreamInput, LinesEndAtLineFeedDropCarriageReturnsAndEndAtCtrlZ) {
  const auto lines = readAllLines(
      "21\r\n\nab\x1a"
      "cd\n\x1a"
      "x");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].text, "21");
  EXPECT_EQ(lines[1].length, 0);  // an empty line is not the end of input
  EXPECT_EQ(lines[2].text, "ab");
  EXPECT_EQ(lines[3].text, "cd");
  EXPECT_EQ(lines[4].length, kEndOfInput);  // Ctrl-Z before any character
  EXPECT_EQ(lines[5].text, "x");            // the last line needs no line end
  EXPECT_EQ(lines[6].length, kEndOfInput);
}

TEST(StreamInput, EndOfInputBeforeAnyCharacter) {
  const auto lines = readAllLines("");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].length, kEndOfInput);
}

TEST(StreamInput, OverlongLineKeepsItsFirst133CharactersAndDropsTheRest) {
  const std::string longLine(500, 'a');
  const auto lines = readAllLines(std::string(133, 'x') + longLine + "\nnext\n");
  EXPECT_EQ(lines[0].length, kMaxLineLength);
  EXPECT_EQ(lines[0].text, std::string(133, 'x'));
  EXPECT_EQ(lines[1].text, "next");
}

TEST(StreamInput, LineIsEchoedWithItsLineEnd) {
  MemoryByteSource source("15 3\n");
  StreamInput input(source);
  Screen screen;
  screen.setCursor(12, 46);
  LineStore store;
  input.readLine(screen, store);
  EXPECT_EQ(screen.trimmedRow(12), std::string(46, ' ') + "15 3");
  EXPECT_EQ((CursorPosition{13, 0}), screen.cursor());
}

TEST(StreamInput, PipedLinesAreEditedAsTypedLinesAre) {
  MemoryByteSource source(
      "1\t2\b3\r\n"
      "9 8\x15"
      "45\n"
      "37 25\x17"
      "30\x7f\n");
  StreamInput input(source);
  Screen screen;
  LineStore store;
  const char* const stored[] = {"1\t3", "45", "37 3"};
  for (const char* line : stored) {
    input.readLine(screen, store);
    EXPECT_EQ(std::string(store.data()), line);
  }
  EXPECT_EQ(screen.trimmedRow(0), "1       3");
  EXPECT_EQ(screen.trimmedRow(1), "45");
  EXPECT_EQ(screen.trimmedRow(2), "37 3");
}

TEST(StreamInput, KeysTakeTheNextByteAndEscapeSequencesWhole) {
  MemoryByteSource source(
      "x\x1b[A\x1bOP\x1b"
      "c\x1b");
  StreamInput input(source);
  Screen screen;
  const std::vector<Key> expected = {
      Key::text('x'), Key::special(),        Key::special(), Key::control(kEscape),
      Key::text('c'), Key::control(kEscape), Key::end()};
  for (const Key& key : expected) {
    EXPECT_EQ(input.pollKey(screen), key);
  }
}

// Lines typed at a terminal in its own line mode: nothing is there until a line is.
class TypedLines : public ByteSource {
 public:
  explicit TypedLines(std::string bytes) : memory(std::move(bytes)) {}
  int next() override { return memory.next(); }
  bool ready() override { return typed; }
  bool typed = false;

 private:
  MemoryByteSource memory;
};

TEST(StreamInput, AKeyTypedAtALineModeTerminalIsTheFirstCharacterOfItsLine) {
  TypedLines source("c and more\n\n21\n");
  StreamInput input(source, {}, KeyWait::kWholeLine);
  Screen screen;
  EXPECT_EQ(input.pollKey(screen), Key::none()) << "no line typed yet";
  source.typed = true;
  EXPECT_EQ(input.pollKey(screen), Key::text('c'));
  EXPECT_EQ(input.waitKey(screen), Key::control('\n')) << "Enter alone is a key";
  LineStore store;
  ASSERT_EQ(input.readLine(screen, store), 2) << "the rest of the key's line is not an answer";
  EXPECT_STREQ(store.data(), "21");
  EXPECT_EQ(input.waitKey(screen), Key::end());
}

}  // namespace
}  // namespace heliotab::console
