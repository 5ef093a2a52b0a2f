// The key decoder with simulated time: lone ESC, split and unknown sequences.
#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "console/input.hpp"

namespace heliotab::console {
namespace {

std::vector<int> drain(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (decoder.hasKey()) {
    keys.push_back(decoder.takeKey());
  }
  return keys;
}

void feed(KeyDecoder& decoder, const std::string& bytes) {
  for (char b : bytes) {
    decoder.feed(static_cast<std::uint8_t>(b));
  }
}

TEST(KeyDecoder, ArrowsFunctionKeysAndUnknownSequencesAreOneKeyEach) {
  KeyDecoder decoder;
  feed(decoder, "\x1b[A\x1bOP\x1b[15~\x1b[1;5C\x1b[200~q");
  EXPECT_EQ(drain(decoder), (std::vector<int>{kSpecialKey, kSpecialKey, kSpecialKey, kSpecialKey,
                                              kSpecialKey, 'q'}));
}

TEST(KeyDecoder, LoneEscapeWaitsFiftyMilliseconds) {
  KeyDecoder decoder;
  feed(decoder, "\x1b");
  decoder.elapsed(10);
  EXPECT_FALSE(decoder.hasKey());
  decoder.elapsed(kLoneEscapeMs);
  EXPECT_EQ(drain(decoder), std::vector<int>{kEscape});
}

TEST(KeyDecoder, SequenceSplitAcrossReadsStaysWhole) {
  KeyDecoder decoder;
  feed(decoder, "\x1b[");
  decoder.elapsed(5);
  EXPECT_FALSE(decoder.hasKey());
  feed(decoder, "B");
  EXPECT_EQ(drain(decoder), std::vector<int>{kSpecialKey});
}

TEST(KeyDecoder, EscapeBeforeAnOrdinaryCharacterIsTwoKeys) {
  KeyDecoder decoder;
  feed(decoder, "\x1bx\x1b\x1b");
  decoder.endOfInput();
  EXPECT_EQ(drain(decoder), (std::vector<int>{kEscape, 'x', kEscape, kEscape}));
}

TEST(KeyDecoder, LongSequencesAndSingleShiftsBeforeControlBytesStayWhole) {
  KeyDecoder decoder;
  feed(decoder, "\x1b[" + std::string(40, '1') + "A" + "\x1bO\n" + "\x1bO\x1b[A");
  EXPECT_EQ(drain(decoder),
            (std::vector<int>{kSpecialKey, kSpecialKey, '\n', kSpecialKey, kSpecialKey}));
}

TEST(KeyDecoder, ControlByteInsideASequenceEndsIt) {
  KeyDecoder decoder;
  feed(decoder, "\x1b[12\x03");
  EXPECT_EQ(drain(decoder), (std::vector<int>{kSpecialKey, kCtrlC}));
}

}  // namespace
}  // namespace heliotab::console
