// The capabilities read from a terminfo entry, the table of names, and the bytes each terminal
// is sent when it is taken and given back.
#include "console/terminal_kinds.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "console/terminfo_strings.hpp"

namespace heliotab::console {
namespace {

struct KnownTerminal {
  std::string_view name;
  // The name's variants too ("linux-16color" for "linux").
  bool variants;
  bool draws;
  bool cursorShape;
};

// "dumb" is matched alone: "dumb-emacs-ansi" draws.
constexpr std::array kKnownTerminals = {
    KnownTerminal{"", false, false, false},
    KnownTerminal{"dumb", false, false, false},
    KnownTerminal{"linux", true, true, false},
};

bool names(std::string_view term, const KnownTerminal& known) {
  const std::string_view name = known.name;
  return term == name || (known.variants && term.size() > name.size() &&
                          term.substr(0, name.size()) == name && term[name.size()] == '-');
}

bool expandsTo(const std::optional<std::string>& cap, std::initializer_list<int> parameters,
               std::string_view wanted) {
  if (!cap) {
    return false;
  }
  const std::optional<std::string> bytes = expand(*cap, parameters);
  return bytes && *bytes == wanted;
}

bool is(const std::optional<std::string>& cap, std::string_view wanted) {
  return cap && *cap == wanted;
}

bool holds(const std::optional<std::string>& cap, std::string_view wanted) {
  return cap && cap->find(wanted) != std::string::npos;
}

// The moves and erases every frame is made of, in the form the frame writer sends them.
bool takesFrames(const TerminfoEntry& entry) {
  return expandsTo(entry.string(StringCap::kCursorAddress), {2, 4}, "\x1b[3;5H") &&
         expandsTo(entry.string(StringCap::kParmRight), {3}, "\x1b[3C") &&
         expandsTo(entry.string(StringCap::kParmUp), {3}, "\x1b[3A") &&
         expandsTo(entry.string(StringCap::kParmDown), {3}, "\x1b[3B") &&
         is(entry.string(StringCap::kClearToLineEnd), "\x1b[K") &&
         is(entry.string(StringCap::kClearToScreenEnd), "\x1b[J") &&
         is(entry.string(StringCap::kCarriageReturn), "\r") &&
         is(entry.string(StringCap::kCursorLeft), "\b");
}

bool coloursAre(const TerminfoEntry& entry, std::string_view foreground,
                std::string_view background, int count) {
  const auto setaf = entry.string(StringCap::kForeground);
  const auto setab = entry.string(StringCap::kBackground);
  for (int n = 0; n < count; ++n) {
    const std::string digit = std::to_string(n);
    if (!expandsTo(setaf, {n}, "\x1b[" + std::string(foreground) + digit + "m") ||
        (n < 8 && !expandsTo(setab, {n}, "\x1b[" + std::string(background) + digit + "m"))) {
      return false;
    }
  }
  return true;
}

bool brightAreNinety(const TerminfoEntry& entry) {
  const auto setaf = entry.string(StringCap::kForeground);
  for (int n = 8; n < 16; ++n) {
    if (!expandsTo(setaf, {n}, "\x1b[9" + std::to_string(n - 8) + "m")) {
      return false;
    }
  }
  return true;
}

ColourForm colourForm(const TerminfoEntry& entry) {
  const int count = entry.number(NumberCap::kColors);
  if (count >= 8 && coloursAre(entry, "3", "4", 8)) {
    return count >= 16 && brightAreNinety(entry) ? ColourForm::kSixteen : ColourForm::kEight;
  }
  if (count >= 16 && coloursAre(entry, "38;5;", "48;5;", 16)) {
    return ColourForm::kIndexed;
  }
  return ColourForm::kNone;
}

TerminalCapabilities fromEntry(const TerminfoEntry& entry) {
  TerminalCapabilities t;
  t.draws = takesFrames(entry);
  t.columnMove = expandsTo(entry.string(StringCap::kColumnAddress), {5}, "\x1b[6G");
  t.cursorVisibility = holds(entry.string(StringCap::kCursorInvisible), "\x1b[?25l") &&
                       holds(entry.string(StringCap::kCursorNormal), "\x1b[?25h");
  t.autowrapSwitch = is(entry.string(StringCap::kAutowrapOff), "\x1b[?7l") &&
                     is(entry.string(StringCap::kAutowrapOn), "\x1b[?7h");
  t.colours = colourForm(entry);
  t.repeat = expandsTo(entry.string(StringCap::kRepeatChar), {'x', 3}, "x\x1b[2b");
  t.eraseCharacters = expandsTo(entry.string(StringCap::kEraseChars), {3}, "\x1b[3X");
  t.tabStops = is(entry.string(StringCap::kSetTab), "\x1bH") &&
               is(entry.string(StringCap::kClearAllTabs), "\x1b[3g") &&
               is(entry.string(StringCap::kTab), "\t");
  const auto shapeLeave = entry.extended("Se");
  t.cursorShape = expandsTo(entry.extended("Ss"), {4}, "\x1b[4 q") && shapeLeave &&
                  shapeLeave->size() <= t.shapeLeaveBytes.size();
  t.shapeLeaveLength = 0;
  if (t.cursorShape) {
    std::copy(shapeLeave->begin(), shapeLeave->end(), t.shapeLeaveBytes.begin());
    t.shapeLeaveLength = shapeLeave->size();
  }
  return t;
}

}  // namespace

TerminalCapabilities terminalCapabilities(const char* term, const TerminfoEntry* entry) {
  const std::string_view name = term == nullptr ? "" : term;
  TerminalCapabilities t = entry != nullptr ? fromEntry(*entry) : kConservativeTerminal;
  for (const KnownTerminal& known : kKnownTerminals) {
    if (names(name, known)) {
      t.draws = t.draws && known.draws;
      t.cursorShape = t.cursorShape && known.cursorShape;
    }
  }
  if (!t.cursorShape) {
    t.shapeLeaveLength = 0;
  }
  return t;
}

std::string enterSequence(const TerminalCapabilities& terminal) {
  std::string bytes;
  if (terminal.autowrapSwitch) {
    bytes += "\x1b[?7l";
  }
  if (terminal.cursorShape) {
    bytes += "\x1b[4 q";
  }
  return bytes;
}

std::string leaveSequence(const TerminalCapabilities& terminal) {
  std::string bytes = "\x1b[0m";
  if (terminal.cursorVisibility) {
    bytes += "\x1b[?25h";
  }
  if (terminal.autowrapSwitch) {
    bytes += "\x1b[?7h";
  }
  if (terminal.cursorShape) {
    bytes += terminal.shapeLeave();
  }
  return bytes;
}

std::string leaveBytes(const TerminalCapabilities& terminal, TerminalSize size, int leaveRow) {
  std::string bytes = leaveSequence(terminal);
  if (leaveRow >= size.rows) {
    bytes += "\x1b[" + std::to_string(size.rows) + "H\n";
  } else if (leaveRow >= 0) {
    bytes += "\x1b[" + (leaveRow > 0 ? std::to_string(leaveRow + 1) : "") + "H";
  }
  return bytes;
}

}  // namespace heliotab::console
