// The monochrome attribute table (NO_COLOR): no colour is ever set, and each attribute keeps
// what makes it stand out.
#include "console/terminal_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heliotab::console {
namespace {

// The parameters of one SGR sequence, "\x1b[0;1;7m" giving {0, 1, 7}.
std::vector<int> parameters(std::string_view sgr) {
  std::vector<int> numbers;
  EXPECT_TRUE(sgr.starts_with("\x1b[") && sgr.ends_with("m")) << sgr;
  std::string text(sgr.substr(2, sgr.size() - 3));
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    numbers.push_back(std::stoi(text.substr(start, end - start)));
    start = end + 1;
  }
  return numbers;
}

TEST(TerminalTables, MonochromeKeepsBlinkBoldAndReverseWithoutColour) {
  const struct {
    std::uint8_t attr;
    std::vector<int> expected;
  } cases[] = {
      {0x07, {0}},       {0xDF, {0, 1, 7, 5}}, {0x0F, {0, 1}}, {0x70, {0, 7}},       {0x87, {0, 5}},
      {0x1E, {0, 1, 7}}, {0x04, {0}},          {0x00, {0}},    {0xAC, {0, 1, 7, 5}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parameters(sgrSequence(c.attr, false)), c.expected) << "attribute " << int(c.attr);
  }
  for (int attr = 0; attr < 256; ++attr) {
    for (const int p : parameters(sgrSequence(static_cast<std::uint8_t>(attr), false))) {
      EXPECT_TRUE(p == 0 || p == 1 || p == 5 || p == 7) << "attribute " << attr << ": " << p;
    }
  }
}

}  // namespace
}  // namespace heliotab::console
