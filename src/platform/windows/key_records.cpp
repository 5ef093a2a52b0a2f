// The table of keys without a character and the UTF-16 to UTF-8 assembly.
#include "platform/windows/key_records.hpp"

#include <array>
#include <string_view>

namespace heliotab::windows {
namespace {

struct KeySequence {
  std::uint16_t virtualKey;
  std::string_view bytes;
};

// What an xterm sends for these keys without a modifier (its normal cursor-key mode).
constexpr std::array kKeySequences = {
    KeySequence{vk::kUp, "\x1b[A"},        KeySequence{vk::kDown, "\x1b[B"},
    KeySequence{vk::kRight, "\x1b[C"},     KeySequence{vk::kLeft, "\x1b[D"},
    KeySequence{vk::kHome, "\x1b[H"},      KeySequence{vk::kEnd, "\x1b[F"},
    KeySequence{vk::kInsert, "\x1b[2~"},   KeySequence{vk::kDelete, "\x1b[3~"},
    KeySequence{vk::kPrior, "\x1b[5~"},    KeySequence{vk::kNext, "\x1b[6~"},
    KeySequence{vk::kF1, "\x1bOP"},        KeySequence{vk::kF1 + 1, "\x1bOQ"},
    KeySequence{vk::kF1 + 2, "\x1bOR"},    KeySequence{vk::kF1 + 3, "\x1bOS"},
    KeySequence{vk::kF1 + 4, "\x1b[15~"},  KeySequence{vk::kF1 + 5, "\x1b[17~"},
    KeySequence{vk::kF1 + 6, "\x1b[18~"},  KeySequence{vk::kF1 + 7, "\x1b[19~"},
    KeySequence{vk::kF1 + 8, "\x1b[20~"},  KeySequence{vk::kF1 + 9, "\x1b[21~"},
    KeySequence{vk::kF1 + 10, "\x1b[23~"}, KeySequence{vk::kF12, "\x1b[24~"},
};

constexpr char kEscapeByte = '\x1b';
constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint32_t kAlt = vk::kLeftAlt | vk::kRightAlt;
constexpr std::uint32_t kCtrl = vk::kLeftCtrl | vk::kRightCtrl;

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& bytes, char32_t c) {
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string KeyRecordReader::bytesOf(const KeyRecord& record) {
  // Alt typed with digits on the numeric keypad composes a character: it comes with the
  // release of Alt, the only release that brings one.
  const bool composed = !record.keyDown && record.virtualKey == vk::kMenu && record.unit != 0;
  if (!record.keyDown && !composed) {
    return {};
  }
  const std::string once = keyBytes(record);
  std::string bytes;
  for (int i = 0; i < (composed ? 1 : record.repeatCount); ++i) {
    bytes += once;
  }
  return bytes;
}

std::string KeyRecordReader::keyBytes(const KeyRecord& record) {
  const char16_t unit = record.unit;
  if (unit == 0 || record.virtualKey == vk::kEscape) {
    highSurrogate = 0;
    for (const KeySequence& key : kKeySequences) {
      if (key.virtualKey == record.virtualKey) {
        return std::string(key.bytes);
      }
    }
    // Escape comes without its character under wine; Ctrl with Space or @ is the NUL an
    // xterm sends for them.
    if (record.virtualKey == vk::kEscape) {
      return std::string(1, kEscapeByte);
    }
    const bool ctrl = (record.controlKeys & kCtrl) != 0;
    if (ctrl && (record.virtualKey == vk::kSpace || record.virtualKey == '2')) {
      return std::string(1, '\0');
    }
    return {};
  }
  if (record.virtualKey == vk::kSpace && (record.controlKeys & kCtrl) != 0 &&
      (record.controlKeys & kAlt) == 0) {
    return std::string(1, '\0');
  }
  // Alt with a character is ESC and the character, as an xterm with its meta key sends it;
  // Alt with Ctrl is AltGr, which types a character of the keyboard's own (@ on a German one).
  const bool alt = (record.controlKeys & kAlt) != 0 && (record.controlKeys & kCtrl) == 0 &&
                   record.virtualKey != vk::kMenu;
  if (isHighSurrogate(unit)) {
    highSurrogate = unit;
    return {};
  }
  if (isLowSurrogate(unit)) {
    const char16_t high = highSurrogate;
    highSurrogate = 0;
    if (high == 0) {
      return characterBytes(kReplacement, alt);
    }
    return characterBytes(0x10000 + ((char32_t{high} - 0xD800) << 10) + (unit - 0xDC00), alt);
  }
  std::string bytes;
  if (highSurrogate != 0) {
    // A first half that no second half followed stands for a character of its own.
    highSurrogate = 0;
    appendUtf8(bytes, kReplacement);
  }
  return bytes + characterBytes(unit, alt);
}

std::string KeyRecordReader::characterBytes(char32_t codePoint, bool alt) {
  std::string bytes;
  if (alt) {
    bytes += kEscapeByte;
  }
  appendUtf8(bytes, codePoint);
  return bytes;
}

}  // namespace heliotab::windows
