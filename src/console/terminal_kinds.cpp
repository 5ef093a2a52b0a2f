// The table of terminal kinds and the sequences each is sent.
#include "console/terminal_kinds.hpp"

#include <array>

namespace heliotab::console {
namespace {

struct KnownTerminal {
  std::string_view name;
  // The name's variants too ("linux-16color" for "linux").
  bool variants;
  TerminalKind kind;
};

// Any other terminal that TERM names is taken to be drawable with every sequence the program
// sends. "dumb" is matched alone: "dumb-emacs-ansi" draws.
constexpr std::array kKnownTerminals = {
    KnownTerminal{"", false, {.draws = false, .cursorShape = false}},
    KnownTerminal{"dumb", false, {.draws = false, .cursorShape = false}},
    KnownTerminal{"linux", true, {.draws = true, .cursorShape = false}},
};

bool names(std::string_view term, const KnownTerminal& known) {
  const std::string_view name = known.name;
  return term == name || (known.variants && term.size() > name.size() &&
                          term.substr(0, name.size()) == name && term[name.size()] == '-');
}

constexpr std::string_view kAutowrapOff = "\x1b[?7l";
constexpr std::string_view kEnterWithShape = "\x1b[?7l\x1b[4 q";
constexpr std::string_view kLeaveModes = "\x1b[0m\x1b[?25h\x1b[?7h";
constexpr std::string_view kLeaveWithShape = "\x1b[0m\x1b[?25h\x1b[?7h\x1b[0 q";

}  // namespace

TerminalKind terminalKind(const char* term) {
  const std::string_view name = term == nullptr ? "" : term;
  for (const KnownTerminal& known : kKnownTerminals) {
    if (names(name, known)) {
      return known.kind;
    }
  }
  return TerminalKind{};
}

std::string_view enterSequence(TerminalKind kind) {
  return kind.cursorShape ? kEnterWithShape : kAutowrapOff;
}

std::string_view leaveSequence(TerminalKind kind) {
  return kind.cursorShape ? kLeaveWithShape : kLeaveModes;
}

std::string leaveBytes(TerminalKind kind, TerminalSize size, int leaveRow) {
  std::string bytes(leaveSequence(kind));
  if (leaveRow >= size.rows) {
    bytes += "\x1b[" + std::to_string(size.rows) + "H\n";
  } else if (leaveRow >= 0) {
    bytes += "\x1b[" + (leaveRow > 0 ? std::to_string(leaveRow + 1) : "") + "H";
  }
  return bytes;
}

}  // namespace heliotab::console
