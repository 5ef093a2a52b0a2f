// The terminfo reader: both compiled formats, extended capabilities, padding, entries cut short.
#include "console/terminfo.hpp"

#include <gtest/gtest.h>

#include "support/terminfo_builder.hpp"

namespace heliotab::console {
namespace {

// Builds one set of capabilities, compiles it to bytes in memory and reads it back through the
// parser, so both tests know exactly what an entry holds. The cursor address carries a padding
// mark, $<5>, which the reader must drop, and capabilities left unset here must read as absent.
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
  // The same contents go through both formats, so a value that differs between the rounds points
  // to the format and not to the sample.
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
  // The uncut bytes parse in the test above, so only the cut can cause this refusal.
  EXPECT_FALSE(TerminfoEntry::parse(whole.substr(0, 40))) << "cut inside its strings";
}

}  // namespace
}  // namespace heliotab::console
