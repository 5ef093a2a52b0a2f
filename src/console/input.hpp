// The input side of a back end: keys and lines, delivered into the screen model's echo.
#pragma once

#include <array>

#include "console/key.hpp"
#include "console/screen.hpp"

namespace heliotab::console {

// The line store: up to 133 characters, a line end and a terminator.
inline constexpr int kLineStoreSize = 135;
inline constexpr int kMaxLineLength = 133;
using LineStore = std::array<char, kLineStoreSize>;

// What readLine gives when the input ended before the line held any character.
inline constexpr int kEndOfInput = -1;

class Input {
 public:
  virtual ~Input() = default;
  // A key without echo: kNone when none waits, else the key, or kEnd once the input has ended.
  virtual Key pollKey(Screen& screen) = 0;
  // A key without echo, waiting as long as it takes: never kNone. Back ends that can block
  // override this test-by-test loop.
  virtual Key waitKey(Screen& screen) {
    Key key = pollKey(screen);
    while (key.kind == Key::Kind::kNone) {
      key = pollKey(screen);
    }
    return key;
  }
  // One line into `store`, NUL-terminated, echoed into `screen` with its line end; returns the
  // length, or kEndOfInput when the line ended before any character was stored.
  virtual int readLine(Screen& screen, LineStore& store) = 0;
};

}  // namespace heliotab::console
