// A terminal's entry in the compiled terminfo format, read without a curses library: the
// capabilities it lists (the standard ones by their index, the extended ones by name), so that
// the program can tell which of its sequences the terminal has. Both formats are read: the
// legacy one with 16-bit numbers and the extended one with 32-bit numbers, each with or without
// the section of extended capabilities. Pure: bytes in, capabilities out.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::console {

// The indices of the standard capabilities the program asks for, as the format numbers them.
enum class NumberCap { kColors = 13 };
enum class StringCap {
  kCarriageReturn = 2,
  kClearAllTabs = 4,
  kClearScreen = 5,
  kClearToLineEnd = 6,
  kClearToScreenEnd = 7,
  kColumnAddress = 8,
  kCursorAddress = 10,
  kCursorDown = 11,
  kCursorHome = 12,
  kCursorInvisible = 13,
  kCursorLeft = 14,
  kCursorNormal = 16,
  kBlink = 26,
  kBold = 27,
  kReverse = 34,
  kEraseChars = 37,
  kAttributesOff = 39,
  kParmDown = 107,
  kParmRight = 112,
  kParmUp = 114,
  kRepeatChar = 121,
  kSetTab = 132,
  kTab = 134,
  kAutowrapOn = 151,
  kAutowrapOff = 152,
  kForeground = 359,
  kBackground = 360,
};

class TerminfoEntry {
 public:
  // The entry in `bytes`, or nothing when they are not a compiled entry.
  static std::optional<TerminfoEntry> parse(std::string_view bytes);

  // A capability's string with its padding ($<...>) taken out, or nothing when the entry lacks
  // it (or cancels it).
  std::optional<std::string> string(StringCap cap) const;
  std::optional<std::string> extended(const std::string& name) const;
  // A number, or -1 when the entry lacks it.
  int number(NumberCap cap) const;

 private:
  std::vector<int> numbers;
  std::vector<std::optional<std::string>> strings;
  std::map<std::string, std::string> extendedStrings;
};

}  // namespace heliotab::console
