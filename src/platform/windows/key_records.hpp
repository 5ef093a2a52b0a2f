// The keys of a Windows console as the bytes a terminal sends for them. The console gives key
// records (a virtual key, a UTF-16 unit, the shift keys); turned into the bytes an xterm sends
// for the same keys, they go through the same key assembler and line editor as on a POSIX
// terminal, so that every key means the same on both. Pure: records in, bytes out; no Windows
// header is needed, so the table is the same wherever it is compiled.
#pragma once

#include <cstdint>
#include <string>

namespace heliotab::windows {

// The fields of a KEY_EVENT_RECORD that say which key was pressed.
struct KeyRecord {
  bool keyDown = true;
  std::uint16_t repeatCount = 1;
  std::uint16_t virtualKey = 0;
  // The character as one UTF-16 code unit (half of a surrogate pair for characters beyond the
  // basic plane), or 0 for a key without one.
  char16_t unit = 0;
  // dwControlKeyState: which of Alt, Ctrl and Shift are held.
  std::uint32_t controlKeys = 0;
};

// Virtual-key codes and control-key flags of the Windows API, as the records carry them.
namespace vk {
inline constexpr std::uint16_t kBack = 0x08;
inline constexpr std::uint16_t kTab = 0x09;
inline constexpr std::uint16_t kReturn = 0x0D;
inline constexpr std::uint16_t kShift = 0x10;
inline constexpr std::uint16_t kControl = 0x11;
inline constexpr std::uint16_t kMenu = 0x12;  // Alt
inline constexpr std::uint16_t kPause = 0x13;
inline constexpr std::uint16_t kEscape = 0x1B;
inline constexpr std::uint16_t kSpace = 0x20;
inline constexpr std::uint16_t kPrior = 0x21;  // Page Up
inline constexpr std::uint16_t kNext = 0x22;   // Page Down
inline constexpr std::uint16_t kEnd = 0x23;
inline constexpr std::uint16_t kHome = 0x24;
inline constexpr std::uint16_t kLeft = 0x25;
inline constexpr std::uint16_t kUp = 0x26;
inline constexpr std::uint16_t kRight = 0x27;
inline constexpr std::uint16_t kDown = 0x28;
inline constexpr std::uint16_t kInsert = 0x2D;
inline constexpr std::uint16_t kDelete = 0x2E;
inline constexpr std::uint16_t kF1 = 0x70;
inline constexpr std::uint16_t kF12 = 0x7B;
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;
}  // namespace vk

class KeyRecordReader {
 public:
  // The bytes an xterm sends for the key of `record` (as many times as the record repeats it):
  // a character as UTF-8, Alt with a character as ESC and the character, the arrows, Home, End,
  // Insert, Delete, the page keys and F1 to F12 as their escape sequences, Escape as ESC. Every
  // record's bytes are whole keys: nothing that follows belongs to them, so a lone ESC is
  // complete at once. Key releases, and keys with no character and no sequence (Shift, Ctrl),
  // give nothing; so does the first half of a surrogate pair, which waits for its second.
  std::string bytesOf(const KeyRecord& record);

 private:
  std::string keyBytes(const KeyRecord& record);
  std::string characterBytes(char32_t codePoint, bool alt);

  // The first half of a surrogate pair, until the second comes.
  char16_t highSurrogate = 0;
};

}  // namespace heliotab::windows
