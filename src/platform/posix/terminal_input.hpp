// The keyboard of a terminal in raw mode: keys without echo, lines through the line editor that
// echoes into the screen model, and pauses that keep what is typed for later. Ctrl-C (byte 3)
// at any wait is a break. A key test takes only what has already arrived; a key wait and a line
// block in poll() until a key comes, and present the screen again when a signal asks for a
// repaint. Whatever one read brings (a paste, type-ahead) is edited in full and then presented
// once.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "console/display.hpp"
#include "console/input.hpp"
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"
#include "pacing/pacer.hpp"

namespace heliotab::posix {

// The status of a run ended by Ctrl-C, as a shell reports a death by SIGINT.
inline constexpr int kBreakStatus = 130;

// Milliseconds on a clock that never goes back.
using MonotonicClock = std::function<std::int64_t()>;
std::int64_t steadyMilliseconds();

// The erase, kill and word-erase characters of the terminal at `fd`, as stty shows them; ^U and
// ^W when `fd` is no terminal.
console::EditKeys terminalEditKeys(int fd);

class TerminalInput : public console::Input {
 public:
  // Keys are read from `inFd`, whose terminal gives the editing keys; the bell for a full line
  // goes to `outFd`; `display` presents the screen after each batch of edits and when `wakeFd`
  // (-1 for none) becomes readable. Bytes of 0x80 and above are UTF-8 when `utf8`, otherwise
  // characters without a glyph.
  TerminalInput(int inFd, int outFd, bool utf8, console::Display& display, int wakeFd = -1,
                MonotonicClock clock = steadyMilliseconds)
      : inFd(inFd),
        outFd(outFd),
        utf8(utf8),
        display(display),
        wakeFd(wakeFd),
        now(clock),
        keys(terminalEditKeys(inFd)) {}

  int pollKey(console::Screen& screen) override;
  int waitKey(console::Screen& screen) override;
  int readLine(console::Screen& screen, console::LineStore& store) override;

  // Sleeps until `end`, taking what is typed meanwhile into the queue for later reads. Throws
  // the break when a Ctrl-C has been typed.
  void pauseUntil(std::chrono::steady_clock::time_point end);

 private:
  struct Key {
    enum class Kind { kNone, kEnd, kSpecial, kControl, kText };
    Kind kind = Kind::kNone;
    // The byte typed (kControl) or the code page 437 code of a character (kText).
    std::uint8_t code = 0;
    // A kText code that came from a UTF-8 character (or stands for one without a glyph), not
    // from one typed byte: it is never an editing key.
    bool glyph = false;
  };

  Key nextKey(console::Screen& screen, int passMs);
  int keyCode(console::Screen& screen, const Key& key);
  void ringIfRefused(console::LineEditor& editor);
  bool takeReady(Key& key);
  void assemble(int decoded);
  void waitForBytes(console::Screen* screen, int timeoutMs);
  void readAvailable(short events);
  void drainWake();

  int inFd;
  int outFd;
  bool utf8;
  console::Display& display;
  int wakeFd;
  MonotonicClock now;
  console::EditKeys keys;

  console::KeyDecoder decoder;
  std::deque<Key> ready;
  // A UTF-8 character being put together: the bytes still to come and the bits so far.
  int utf8Pending = 0;
  char32_t codePoint = 0;
  std::int64_t lastByte = 0;
  bool ended = false;
  bool breakTyped = false;
};

// The title screen's pauses at a raw terminal: they sleep on the timetable and watch for a
// break.
class TerminalPacer : public pacing::Pacer {
 public:
  explicit TerminalPacer(TerminalInput& input,
                         pacing::SteadyNow now = std::chrono::steady_clock::now)
      : input(input), now(std::move(now)) {}
  void pause(std::chrono::microseconds length) override {
    input.pauseUntil(schedule.next(now(), length));
  }

 private:
  TerminalInput& input;
  pacing::SteadyNow now;
  pacing::PauseSchedule schedule;
};

}  // namespace heliotab::posix
