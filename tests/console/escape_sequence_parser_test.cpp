// The escape-sequence parser with simulated time: lone ESC, split and unknown sequences.
#include "console/escape_sequence_parser.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/key.hpp"

namespace heliotab::console {
namespace {

// The parts taken so far, a whole sequence shown as "<>", ESC as "^[".
std::string drain(EscapeSequenceParser& parser) {
  std::string parts;
  // Only finished parts are taken. Bytes the parser still holds stay in it, so a test can drain
  // after more input or time.
  while (parser.hasPart()) {
    const EscapeSequenceParser::Part part = parser.takePart();
    if (part.sequence) {
      parts += "<>";
    } else if (part.byte == kEscape) {
      parts += "^[";
    } else {
      parts += static_cast<char>(part.byte);
    }
  }
  return parts;
}

void feed(EscapeSequenceParser& parser, const std::string& bytes) {
  for (char b : bytes) {
    // The cast keeps a byte above 0x7F from arriving negative where char is signed.
    parser.feed(static_cast<std::uint8_t>(b));
  }
}

TEST(EscapeSequenceParser, ArrowsFunctionKeysAndUnknownSequencesAreOnePartEach) {
  EscapeSequenceParser parser;
  feed(parser, "\x1b[A\x1bOP\x1b[15~\x1b[1;5C\x1b[200~q");
  EXPECT_EQ(drain(parser), "<><><><><>q");
}

TEST(EscapeSequenceParser, LoneEscapeWaitsFiftyMilliseconds) {
  EscapeSequenceParser parser;
  feed(parser, "\x1b");
  // 10 ms is short of the limit, so the ESC is held: it may yet begin a sequence.
  parser.elapsed(10);
  EXPECT_FALSE(parser.hasPart());
  parser.elapsed(kLoneEscapeMs);
  EXPECT_EQ(drain(parser), "^[");
}

TEST(EscapeSequenceParser, SequenceSplitAcrossReadsStaysWhole) {
  EscapeSequenceParser parser;
  feed(parser, "\x1b[");
  parser.elapsed(5);
  EXPECT_FALSE(parser.hasPart());
  feed(parser, "B");
  EXPECT_EQ(drain(parser), "<>");
}

TEST(EscapeSequenceParser, EscapeBeforeAnOrdinaryCharacterIsTwoBytes) {
  EscapeSequenceParser parser;
  feed(parser, "\x1bx\x1b\x1b");
  // The x settles the first ESC, but the last could still begin a sequence. With no time passing,
  // the end of input must release it.
  parser.endOfInput();
  EXPECT_EQ(drain(parser), "^[x^[^[");
}

TEST(EscapeSequenceParser, LongSequencesAndSingleShiftsBeforeControlBytesStayWhole) {
  EscapeSequenceParser parser;
  // ESC O is a whole part once a control byte follows: the newline comes out by itself, and the
  // next ESC begins its own sequence.
  feed(parser, "\x1b[" + std::string(40, '1') + "A" + "\x1bO\n" + "\x1bO\x1b[A");
  EXPECT_EQ(drain(parser), "<><>\n<><>");
}

TEST(EscapeSequenceParser, ControlByteInsideASequenceEndsIt) {
  EscapeSequenceParser parser;
  // The unfinished ESC [ 1 2 comes out as one part, and the 0x03 after it is kept as an ordinary
  // byte.
  feed(parser, "\x1b[12\x03");
  EXPECT_EQ(drain(parser), "<>\x03");
}

}  // namespace
}  // namespace heliotab::console
