// The kinds of terminal TERM names: which can be drawn on, which take a cursor shape.
#include "console/terminal_kinds.hpp"

#include <gtest/gtest.h>

namespace heliotab::console {
namespace {

TEST(TerminalKind, TermNamesWhetherTheTerminalDrawsAndTakesACursorShape) {
  const struct {
    const char* term;
    bool draws;
    bool cursorShape;
  } cases[] = {
      {nullptr, false, false},        {"", false, false},
      {"dumb", false, false},         {"linux", true, false},
      {"linux-16color", true, false}, {"xterm-256color", true, true},
      {"linuxish", true, true},       {"dumb-emacs-ansi", true, true},
      {"tmux-256color", true, true},
  };
  for (const auto& c : cases) {
    const TerminalKind kind = terminalKind(c.term);
    const char* shown = c.term == nullptr ? "(unset)" : c.term;
    EXPECT_EQ(kind.draws, c.draws) << shown;
    EXPECT_EQ(kind.cursorShape, c.cursorShape) << shown;
  }
}

}  // namespace
}  // namespace heliotab::console
