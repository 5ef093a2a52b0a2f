// The terminfo reader: both compiled formats, extended capabilities, padding, entries cut short,
// and the expansion of parameterized strings as the terminals' entries write them.
#include "console/terminfo.hpp"

#include <gtest/gtest.h>

#include "support/terminfo_builder.hpp"

namespace heliotab::console {
namespace {

testing::EntryContents sample() {
  testing::EntryContents contents;
  contents.numbers[static_cast<int>(NumberCap::kColors)] = 256;
  contents.strings[static_cast<int>(StringCap::kCursorAddress)] = "\x1b[%i%p1%d;%p2%dH$<5>";
  contents.strings[static_cast<int>(StringCap::kClearToLineEnd)] = "\x1b[K";
  contents.extended["Ss"] = "\x1b[%p1%d q";
  contents.extended["Se"] = "\x1b[2 q";
  return contents;
}

TEST(Terminfo, ReadsBothFormatsWithTheirExtendedCapabilities) {
  for (const bool wide : {false, true}) {
    const auto entry = TerminfoEntry::parse(testing::compiledEntry(sample(), wide));
    ASSERT_TRUE(entry) << "wide " << wide;
    EXPECT_EQ(entry->number(NumberCap::kColors), 256) << "wide " << wide;
    EXPECT_EQ(entry->string(StringCap::kCursorAddress), "\x1b[%i%p1%d;%p2%dH") << "no padding";
    EXPECT_EQ(entry->string(StringCap::kClearToLineEnd), "\x1b[K");
    EXPECT_FALSE(entry->string(StringCap::kClearScreen)) << "absent";
    EXPECT_FALSE(entry->string(StringCap::kForeground)) << "past the entry's strings";
    EXPECT_EQ(entry->extended("Ss"), "\x1b[%p1%d q");
    EXPECT_EQ(entry->extended("Se"), "\x1b[2 q");
    EXPECT_FALSE(entry->extended("Sx"));
  }
}

TEST(Terminfo, RefusesWhatIsNoEntry) {
  const std::string whole = testing::compiledEntry(sample(), false);
  EXPECT_FALSE(TerminfoEntry::parse(""));
  EXPECT_FALSE(TerminfoEntry::parse("not an entry at all"));
  EXPECT_FALSE(TerminfoEntry::parse(whole.substr(0, 40))) << "cut inside its strings";
}

TEST(Terminfo, ExpandsParametersAsTheEntriesWriteThem) {
  const std::string xtermColour =
      "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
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
