// What a terminal is sent, from its terminfo entry and its name: the levers each entry's
// capabilities give, the conservative set without an entry, and the names no entry overrides.
#include "console/terminal_kinds.hpp"

#include <gtest/gtest.h>

#include "support/terminfo_builder.hpp"

namespace heliotab::console {
namespace {

using Strings = std::map<StringCap, std::string>;

// An entry with the moves and erases every frame needs, and `more`.
TerminfoEntry entryWith(const Strings& more, int colours = -1,
                        std::map<std::string, std::string> extended = {}) {
  testing::EntryContents contents;
  // The "$<5>" parts are terminfo padding delays, not bytes for the screen. They stand here so
  // that an entry is still recognised as able to draw when its strings carry them.
  const Strings frames = {
      {StringCap::kCursorAddress, "\x1b[%i%p1%d;%p2%dH$<5>"},
      {StringCap::kParmRight, "\x1b[%p1%dC"},
      {StringCap::kParmUp, "\x1b[%p1%dA"},
      {StringCap::kParmDown, "\x1b[%p1%dB"},
      {StringCap::kClearToLineEnd, "\x1b[K$<3>"},
      {StringCap::kClearToScreenEnd, "\x1b[J$<50>"},
      {StringCap::kCarriageReturn, "\r"},
      {StringCap::kCursorLeft, "\b"},
  };
  for (const auto& [cap, text] : frames) {
    contents.strings[static_cast<int>(cap)] = text;
  }
  // Written after the frame strings, so a capability given in `more` replaces the default one. The
  // entry with other cursor moves relies on this order.
  for (const auto& [cap, text] : more) {
    contents.strings[static_cast<int>(cap)] = text;
  }
  // With the default of -1 the entry has no colour count at all, which is not the same as a count
  // of zero.
  if (colours > 0) {
    contents.numbers[static_cast<int>(NumberCap::kColors)] = colours;
  }
  contents.extended = std::move(extended);
  // 0x7FFF is the largest count a signed 16-bit number holds, so only a larger one asks for the
  // other form of compiled entry.
  return *TerminfoEntry::parse(testing::compiledEntry(contents, colours > 0x7FFF));
}

// Picks one of three forms by colour number: 4 gives "\x1b[34m", 12 gives "\x1b[94m" and 200 gives
// "\x1b[38;5;200m". The background string below branches the same way, so 12 gives "\x1b[104m"
// there.
const std::string kXtermForeground =
    "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
const std::string kXtermBackground =
    "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";

TEST(TerminalKinds, EachSequenceIsSentOnlyWhereTheEntryHasIt) {
  const TerminfoEntry bare = entryWith({});
  const TerminfoEntry everything = entryWith({{StringCap::kColumnAddress, "\x1b[%i%p1%dG"},
                                              {StringCap::kCursorInvisible, "\x1b[?25l"},
                                              {StringCap::kCursorNormal, "\x1b[?12l\x1b[?25h"},
                                              {StringCap::kAutowrapOff, "\x1b[?7l"},
                                              {StringCap::kAutowrapOn, "\x1b[?7h"},
                                              {StringCap::kForeground, kXtermForeground},
                                              {StringCap::kBackground, kXtermBackground},
                                              {StringCap::kRepeatChar, "%p1%c\x1b[%p2%{1}%-%db"},
                                              {StringCap::kEraseChars, "\x1b[%p1%dX"},
                                              {StringCap::kSetTab, "\x1bH"},
                                              {StringCap::kClearAllTabs, "\x1b[3g"},
                                              {StringCap::kTab, "\t"}},
                                             256, {{"Ss", "\x1b[%p1%d q"}, {"Se", "\x1b[2 q"}});
  const TerminfoEntry eightColours = entryWith(
      {{StringCap::kForeground, "\x1b[3%p1%dm"}, {StringCap::kBackground, "\x1b[4%p1%dm"}}, 8);
  // This entry uses the 38;5 form even for the colours below 8, so it must be told apart from the
  // one that switches forms at 8 and 16.
  const TerminfoEntry indexed = entryWith(
      {{StringCap::kForeground, "\x1b[38;5;%p1%dm"}, {StringCap::kBackground, "\x1b[48;5;%p1%dm"}},
      88);
  // Sends the row as a single character offset from the blank instead of as decimal digits.
  const TerminfoEntry otherMoves = entryWith({{StringCap::kCursorAddress, "\x1b=%p1%' '%+%c"}});

  // The name "x" has no rule of its own, so the entry alone decides the result.
  const TerminalCapabilities full = terminalCapabilities("x", &everything);
  EXPECT_TRUE(full.draws && full.columnMove && full.cursorVisibility && full.autowrapSwitch &&
              full.repeat && full.eraseCharacters && full.tabStops && full.cursorShape);
  // The entry claims 256 colours, yet the form is the sixteen-colour one.
  EXPECT_EQ(full.colours, ColourForm::kSixteen);
  EXPECT_EQ(enterSequence(full), "\x1b[?7l\x1b[4 q");
  // The entry's string for a normal cursor also holds "\x1b[?12l", which is not sent: it shows
  // that the switch exists, and a fixed "\x1b[?25h" goes out. The closing shape, in contrast, is
  // the entry's own "Se" text.
  EXPECT_EQ(leaveSequence(full), "\x1b[0m\x1b[?25h\x1b[?7h\x1b[2 q") << "the entry's own shape";

  const TerminalCapabilities none = terminalCapabilities("x", &bare);
  EXPECT_TRUE(none.draws);
  EXPECT_FALSE(none.columnMove || none.cursorVisibility || none.autowrapSwitch || none.repeat ||
               none.eraseCharacters || none.tabStops || none.cursorShape);
  EXPECT_EQ(none.colours, ColourForm::kNone);
  EXPECT_EQ(enterSequence(none), "");
  // Attributes are reset even where there is nothing else to restore.
  EXPECT_EQ(leaveSequence(none), "\x1b[0m");

  EXPECT_EQ(terminalCapabilities("x", &eightColours).colours, ColourForm::kEight);
  EXPECT_EQ(terminalCapabilities("x", &indexed).colours, ColourForm::kIndexed);
  EXPECT_FALSE(terminalCapabilities("x", &otherMoves).draws) << "moves the writer cannot send";
  // The same full entry as above, so the difference comes from the name alone. "linux-16color"
  // shows that variants of the name count too.
  EXPECT_FALSE(terminalCapabilities("linux", &everything).cursorShape) << "the keyboard's lights";
  EXPECT_FALSE(terminalCapabilities("linux-16color", &everything).cursorShape);
  // Here the name wins over an entry that has every move needed for drawing.
  EXPECT_FALSE(terminalCapabilities("dumb", &everything).draws);
}

// Without an entry the name can only decide whether to draw. An unset or empty name and "dumb" do
// not draw, while an unknown name does. "dumb-emacs-ansi" shows that "dumb" must match as a whole
// and not as a prefix.
TEST(TerminalKinds, WithoutAnEntryTheSetEveryAnsiTerminalHas) {
  const struct {
    const char* term;
    bool draws;
  } cases[] = {{nullptr, false},
               {"", false},
               {"dumb", false},
               {"no-such-terminal", true},
               {"dumb-emacs-ansi", true}};
  for (const auto& c : cases) {
    const TerminalCapabilities t = terminalCapabilities(c.term, nullptr);
    const char* shown = c.term == nullptr ? "(unset)" : c.term;
    EXPECT_EQ(t.draws, c.draws) << shown;
    // Checked for the names that draw as well: without an entry no optional sequence may be
    // assumed, and no colour either.
    EXPECT_FALSE(t.columnMove || t.cursorVisibility || t.autowrapSwitch || t.cursorShape ||
                 t.repeat || t.eraseCharacters || t.tabStops)
        << shown;
    EXPECT_EQ(t.colours, ColourForm::kNone) << shown;
  }
}

}  // namespace
}  // namespace heliotab::console
