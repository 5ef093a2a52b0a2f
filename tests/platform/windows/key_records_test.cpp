// Console key records, with the codes that wine and Windows give, against the bytes an xterm
// sends for the same keys: both go through the key assembler and must give the same keys.
#include "platform/windows/key_records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_assembler.hpp"

namespace heliotab::windows {
namespace {

using console::Key;

std::vector<Key> keysOf(const std::string& bytes) {
  console::KeyAssembler assembler(true);
  for (const char byte : bytes) {
    assembler.feed(static_cast<std::uint8_t>(byte), 0);
  }
  assembler.elapsed(console::kLoneEscapeMs);
  std::vector<Key> keys;
  Key key;
  while (assembler.take(key)) {
    keys.push_back(key);
  }
  return keys;
}

// A press and its release, as the console reports a key typed once.
std::vector<KeyRecord> typed(std::uint16_t virtualKey, char16_t unit, std::uint32_t controls = 0) {
  return {KeyRecord{true, 1, virtualKey, unit, controls},
          KeyRecord{false, 1, virtualKey, unit, controls}};
}

struct KeyCase {
  const char* name;
  std::vector<KeyRecord> records;
  // What an xterm sends for the same key.
  std::string terminalBytes;
};

TEST(KeyRecords, EveryKeyTheProgramReadsGivesTheTerminalsKeys) {
  constexpr std::uint32_t kCtrl = vk::kLeftCtrl;
  constexpr std::uint32_t kShift = vk::kShiftPressed;
  std::vector<KeyRecord> shiftedZ = typed('Z', u'Z', kShift);
  shiftedZ.insert(shiftedZ.begin(), KeyRecord{true, 1, vk::kShift, 0, kShift});
  shiftedZ.push_back(KeyRecord{false, 1, vk::kShift, 0, 0});
  const std::vector<KeyCase> cases = {
      {"digit", typed('1', u'1'), "1"},
      {"point", typed(0xBE, u'.'), "."},
      {"minus", typed(0xBD, u'-'), "-"},
      {"letter", typed('N', u'n'), "n"},
      {"shifted letter, Shift pressed and released around it", shiftedZ, "Z"},
      {"space", typed(vk::kSpace, u' '), " "},
      {"Enter", typed(vk::kReturn, u'\r'), "\r"},
      {"Backspace", typed(vk::kBack, u'\b'), "\b"},
      {"Tab", typed(vk::kTab, u'\t'), "\t"},
      // Windows gives Escape its character, wine does not.
      {"Escape (Windows)", typed(vk::kEscape, u'\x1b'), "\x1b"},
      {"Escape (wine)", typed(vk::kEscape, 0), "\x1b"},
      {"Ctrl-C", typed('C', u'\x03', kCtrl), "\x03"},
      {"Ctrl-D", typed('D', u'\x04', kCtrl), "\x04"},
      {"Ctrl-Z", typed('Z', u'\x1a', kCtrl), "\x1a"},
      {"Ctrl-U", typed('U', u'\x15', kCtrl), "\x15"},
      {"Ctrl-W", typed('W', u'\x17', kCtrl), "\x17"},
      {"Ctrl-H", typed('H', u'\b', kCtrl), "\b"},
      {"Ctrl+Backspace", typed(vk::kBack, u'\x7f', kCtrl), "\x7f"},
      {"Ctrl-Space", typed(vk::kSpace, u' ', kCtrl), std::string(1, '\0')},
      {"Ctrl-@", typed('2', 0, kCtrl | kShift), std::string(1, '\0')},
      {"up", typed(vk::kUp, 0), "\x1b[A"},
      {"down", typed(vk::kDown, 0), "\x1b[B"},
      {"right", typed(vk::kRight, 0), "\x1b[C"},
      {"left", typed(vk::kLeft, 0), "\x1b[D"},
      {"Home", typed(vk::kHome, 0), "\x1b[H"},
      {"End", typed(vk::kEnd, 0), "\x1b[F"},
      {"Insert", typed(vk::kInsert, 0), "\x1b[2~"},
      {"Delete", typed(vk::kDelete, 0), "\x1b[3~"},
      {"Page Up", typed(vk::kPrior, 0), "\x1b[5~"},
      {"Page Down", typed(vk::kNext, 0), "\x1b[6~"},
      {"F1", typed(vk::kF1, 0), "\x1bOP"},
      {"F5", typed(vk::kF1 + 4, 0), "\x1b[15~"},
      {"F12", typed(vk::kF12, 0), "\x1b[24~"},
      {"Alt-a", typed('A', u'a', vk::kLeftAlt),
       "\x1b"
       "a"},
      // AltGr is Right Alt with Left Ctrl: a character of the keyboard's own, no ESC.
      {"AltGr-q on a German keyboard", typed('Q', u'@', vk::kRightAlt | kCtrl), "@"},
      {"e acute (a key of its own)", typed(0xBA, u'\u00e9'), "\xc3\xa9"},
      // wine in tmux gives characters it has no key for with virtual key 0.
      {"e acute (wine)", typed(0, u'\u00e9'), "\xc3\xa9"},
      {"Alt+0233 on the keypad: the character comes with Alt's release",
       {KeyRecord{true, 1, vk::kMenu, 0, vk::kLeftAlt}, KeyRecord{true, 1, 0x60, 0, vk::kLeftAlt},
        KeyRecord{false, 1, 0x60, 0, vk::kLeftAlt}, KeyRecord{false, 1, vk::kMenu, u'\u00e9', 0}},
       "\xc3\xa9"},
      {"the first half of a surrogate pair waits for the second", typed(0, u'\xd83d'), ""},
      {"a held key repeats", {KeyRecord{true, 3, 'X', u'x', 0}}, "xxx"},
      {"Shift, Ctrl and Alt alone",
       {KeyRecord{true, 1, vk::kShift, 0, kShift}, KeyRecord{true, 1, vk::kControl, 0, kCtrl},
        KeyRecord{true, 1, vk::kMenu, 0, vk::kLeftAlt}, KeyRecord{false, 1, vk::kMenu, 0, 0}},
       ""},
  };
  for (const KeyCase& c : cases) {
    KeyRecordReader reader;
    std::string bytes;
    for (const KeyRecord& record : c.records) {
      bytes += reader.bytesOf(record);
    }
    EXPECT_EQ(keysOf(bytes), keysOf(c.terminalBytes)) << c.name;
    EXPECT_EQ(bytes, c.terminalBytes) << c.name;
  }
}

TEST(KeyRecords, SurrogatePairsBecomeOneCharacterAndAStrayHalfAReplacement) {
  KeyRecordReader reader;
  EXPECT_EQ(reader.bytesOf(KeyRecord{true, 1, 0, u'\xd83d', 0}), "");
  EXPECT_EQ(reader.bytesOf(KeyRecord{true, 1, 0, u'\xde00', 0}), "\xf0\x9f\x98\x80");
  EXPECT_EQ(reader.bytesOf(KeyRecord{true, 1, 0, u'\xde00', 0}), "\xef\xbf\xbd");
  EXPECT_EQ(reader.bytesOf(KeyRecord{true, 1, 0, u'\xd83d', 0}), "");
  EXPECT_EQ(reader.bytesOf(KeyRecord{true, 1, '1', u'1', 0}),
            "\xef\xbf\xbd"
            "1");
}

}  // namespace
}  // namespace heliotab::windows
