// The keyboard of a terminal in raw mode: keys without echo, lines through our own editor that
// echoes into the screen model, and pauses that keep what is typed for later. Ctrl-C (byte 3)
// at any wait is a break. A key test blocks in poll() about 20 ms before it gives "no key"; a
// line waits in poll() until a key comes. Both present the screen again when a signal asks for
// a repaint.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>

#include "console/display.hpp"
#include "console/input.hpp"
#include "console/key_decoder.hpp"
#include "console/pacer.hpp"

namespace heliotab::console {

// The status of a run ended by Ctrl-C, as a shell reports a death by SIGINT.
inline constexpr int kBreakStatus = 130;
// How long one pass of a key wait blocks.
inline constexpr int kWaitPassMs = 20;

// Milliseconds on a clock that never goes back.
using MonotonicClock = std::function<std::int64_t()>;
std::int64_t steadyMilliseconds();

class TerminalInput : public Input {
 public:
  // Keys are read from `inFd`; the bell for a full line goes to `outFd`; `display` presents
  // the screen after each edit and when `wakeFd` (-1 for none) becomes readable. Bytes of 0x80
  // and above are UTF-8 when `utf8`, otherwise characters without a glyph.
  TerminalInput(int inFd, int outFd, bool utf8, Display& display, int wakeFd = -1,
                MonotonicClock clock = steadyMilliseconds)
      : inFd(inFd), outFd(outFd), utf8(utf8), display(display), wakeFd(wakeFd), now(clock) {}

  int pollKey(Screen& screen) override;
  int readLine(Screen& screen, LineStore& store) override;

  // Sleeps for `length`, taking what is typed meanwhile into the queue for later reads. Throws
  // the break when a Ctrl-C has been typed.
  void pause(std::chrono::microseconds length);

 private:
  struct Key {
    enum class Kind { kNone, kEnd, kSpecial, kControl, kText };
    Kind kind = Kind::kNone;
    // The byte typed (kControl) or the code page 437 code of a character (kText).
    std::uint8_t code = 0;
  };

  Key nextKey(Screen& screen, int passMs);
  bool takeReady(Key& key);
  void assemble(int decoded);
  void waitForBytes(Screen* screen, int timeoutMs);
  void readAvailable(short events);
  void drainWake();
  void erase(Screen& screen);

  int inFd;
  int outFd;
  bool utf8;
  Display& display;
  int wakeFd;
  MonotonicClock now;

  KeyDecoder decoder;
  std::deque<Key> ready;
  // A UTF-8 character being put together: the bytes still to come and the bits so far.
  int utf8Pending = 0;
  char32_t codePoint = 0;
  std::int64_t lastByte = 0;
  bool ended = false;
  bool breakTyped = false;
};

// The title screen's pauses at a raw terminal: they sleep and watch for a break.
class TerminalPacer : public Pacer {
 public:
  explicit TerminalPacer(TerminalInput& input) : input(input) {}
  void pause(std::chrono::microseconds length) override { input.pause(length); }

 private:
  TerminalInput& input;
};

}  // namespace heliotab::console
