// The input side of a back end: keys and lines, delivered into the screen model's echo.
#pragma once

#include <array>

#include "console/screen.hpp"

namespace heliotab::console {

// The line store: up to 133 characters, a line end and a terminator.
inline constexpr int kLineStoreSize = 135;
inline constexpr int kMaxLineLength = 133;
using LineStore = std::array<char, kLineStoreSize>;

// What pollKey and readLine give besides characters.
inline constexpr int kNoKey = 0;
inline constexpr int kEndOfInput = -1;
// A key without a character (arrows, function keys, any other escape sequence).
inline constexpr int kSpecialKey = 0x100;

// Bytes that end or break a line.
inline constexpr char kCtrlC = 3;
inline constexpr char kCtrlD = 4;
inline constexpr char kCtrlZ = 26;
inline constexpr char kEscape = 27;

class Input {
 public:
  virtual ~Input() = default;
  // A key without echo: kNoKey when none waits, its character code, kSpecialKey, or
  // kEndOfInput.
  virtual int pollKey(Screen& screen) = 0;
  // A key without echo, waiting as long as it takes: its character code, kSpecialKey, or
  // kEndOfInput, never kNoKey. Back ends that can block override this test-by-test loop.
  virtual int waitKey(Screen& screen) {
    int key = pollKey(screen);
    while (key == kNoKey) {
      key = pollKey(screen);
    }
    return key;
  }
  // One line into `store`, NUL-terminated, echoed into `screen` with its line end; returns the
  // length, or kEndOfInput when the line ended before any character was stored.
  virtual int readLine(Screen& screen, LineStore& store) = 0;
};

}  // namespace heliotab::console
