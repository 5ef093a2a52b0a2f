// The expansion of parameterized strings as the terminals' entries write them.
#include "console/terminfo_strings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace heliotab::console {
namespace {

// Each case expands one capability and compares the whole result. Codes that cannot be expanded
// must give an empty result rather than part of the text.
TEST(TerminfoStrings, ExpandParametersAsTheEntriesWriteThem) {
  // Colour 1 is below 8 and gives 31; 9 is below 16, so 9 - 8 = 1 follows a 9, giving 91; 200
  // takes the last branch, 38;5;200.
  const std::string xtermColour =
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  // %i adds one to the row and column, so {2, 4} prints 3;5.
  const struct {
    std::string cap;
    std::initializer_list<int> parameters;
    std::string expanded;
  } cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", {2, 4}, "\x1b[3;5H"},
      {"\x1b[%i%p1%dG", {11}, "\x1b[12G"},
      {"\x1b[%p1%dC", {3}, "\x1b[3C"},
      {xtermColour, {1}, "\x1b[31m"},
      {xtermColour, {9}, "\x1b[91m"},
      {xtermColour, {200}, "\x1b[38;5;200m"},
      {"%p1%c\x1b[%p2%{1}%-%db", {'x', 3}, "x\x1b[2b"},
      {"\x1b[%p1%02d;%p2%'0'%+%cZ", {7, 2}, "\x1b[07;2Z"},
      {"%p1%Pa%ga%ga%*%d", {6}, "36"},
      {"%?%p1%p2%>%tgreater%elesser%;", {1, 2}, "lesser"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expand(c.cap, c.parameters), c.expanded) << c.cap;
  }
  EXPECT_FALSE(expand("\x1b[%p1%Qm", {1})) << "an unknown code";
  EXPECT_FALSE(expand("%p1%99999999999d", {1})) << "a width no number has";
  EXPECT_EQ(expand("%{2147483647}%{1}%+%d", {}), "-2147483648") << "arithmetic wraps";
}

}  // namespace
}  // namespace heliotab::console
