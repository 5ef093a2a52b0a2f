// The key assembler: bytes and the times they came in, keys out.
#include "console/key_assembler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heliotab::console {
namespace {

using Kind = Key::Kind;

struct Timed {
  std::string bytes;
  std::int64_t atMs;
};

std::vector<Key> assemble(const std::vector<Timed>& input, std::int64_t endMs, bool utf8 = true) {
  KeyAssembler assembler(utf8);
  std::vector<Key> keys;
  Key key;
  for (const Timed& part : input) {
    for (char b : part.bytes) {
      assembler.feed(static_cast<std::uint8_t>(b), part.atMs);
    }
    while (assembler.take(key)) {
      keys.push_back(key);
    }
  }
  assembler.elapsed(endMs);
  while (assembler.take(key)) {
    keys.push_back(key);
  }
  return keys;
}

TEST(KeyAssembler, CharactersSequencesAndTheLoneEscapeByTheirTimes) {
  const Key esc{Kind::kControl, 27};
  const Key special{Kind::kSpecial};
  const struct {
    const char* name;
    std::vector<Timed> input;
    std::int64_t endMs;
    bool utf8;
    std::vector<Key> keys;
  } cases[] = {
      {"an arrow at once", {{"\x1b[A", 0}}, 0, true, {special}},
      {"an arrow split within 50 ms", {{"\x1b", 0}, {"[A", 40}}, 40, true, {special}},
      {"an ESC left alone for 50 ms", {{"\x1b", 0}}, 50, true, {esc}},
      {"an ESC left alone for 49 ms is not yet a key", {{"\x1b", 0}}, 49, true, {}},
      {"an ESC, then '[' too late",
       {{"\x1b", 0}, {"[", 60}},
       60,
       true,
       {esc, Key{Kind::kText, '['}}},
      {"a UTF-8 character in two reads",
       {{"\xc3", 0}, {"\xa9", 5}},
       5,
       true,
       {Key{Kind::kText, 0x82, true}}},
      {"the same bytes outside UTF-8",
       {{"\xc3\xa9", 0}},
       0,
       false,
       {Key{Kind::kText, '?', true}, Key{Kind::kText, '?', true}}},
      {"a control byte cuts a character short",
       {{"\xe2\x98\n", 0}},
       0,
       true,
       {Key{Kind::kText, '?', true}, Key{Kind::kControl, '\n'}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(assemble(c.input, c.endMs, c.utf8), c.keys) << c.name;
  }
}

TEST(KeyAssembler, TheEndOfInputCompletesWhatIsUnfinishedAndThenStays) {
  KeyAssembler assembler(true);
  assembler.feed(0xC3, 0);
  assembler.feed(0x1B, 0);
  assembler.endOfInput();
  std::vector<Key> keys;
  Key key;
  for (int i = 0; i < 4 && assembler.take(key); ++i) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<Key>{Key{Kind::kText, '?', true}, Key{Kind::kControl, 27},
                                    Key{Kind::kEnd}, Key{Kind::kEnd}}));
}

TEST(KeyAssembler, AWaitEndsWhenAnUnfinishedSequenceIsDue) {
  KeyAssembler assembler(true);
  EXPECT_EQ(assembler.msUntilComplete(0), -1);
  assembler.feed(0x1B, 100);
  EXPECT_EQ(assembler.msUntilComplete(120), 30);
  EXPECT_EQ(assembler.msUntilComplete(200), 0);
}

}  // namespace
}  // namespace heliotab::console
