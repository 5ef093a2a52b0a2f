// The keyboard of a terminal in raw mode: its bytes, read with poll() and read(), go through the
// key assembler with the time they came, and the keyboard input does the rest, as for every back
// end. A wait blocks in poll() until a byte comes, an unfinished escape sequence is due or the
// session's wake-up descriptor asks for a repaint; nothing spins. Ctrl-C (byte 3) is the break,
// Enter (a carriage return) and the terminal's end-of-file key end a line, and the terminal's
// own erase, kill and word-erase keys edit it.
#pragma once

#include <cstdint>
#include <functional>

#include "console/key_assembler.hpp"
#include "console/key_source.hpp"
#include "console/keyboard_input.hpp"
#include "console/line_editor.hpp"

namespace heliotab::posix {

// Milliseconds on a clock that never goes back.
using MonotonicClock = std::function<std::int64_t()>;
std::int64_t steadyMilliseconds();

// The erase, kill, word-erase and end-of-file characters of the terminal at `fd`, as stty shows
// them; ^U, ^W and ^D when `fd` is no terminal.
console::EditKeys terminalEditKeys(int fd);

class TerminalKeys : public console::KeySource {
 public:
  // Keys are read from `inFd`; the bell goes to `outFd`; `wakeFd` (-1 for none) becomes readable
  // when a signal asks for a repaint. Bytes of 0x80 and above are UTF-8 when `utf8`.
  TerminalKeys(int inFd, int outFd, bool utf8, int wakeFd = -1,
               MonotonicClock clock = steadyMilliseconds)
      : inFd(inFd), outFd(outFd), wakeFd(wakeFd), now(std::move(clock)), assembler(utf8) {}

  bool takeKey(console::Key& key) override;
  Wake wait(int timeoutMs, bool repaints) override;
  void ringBell() override;

 private:
  void readAvailable(short events);
  void drainWake();

  int inFd;
  int outFd;
  int wakeFd;
  MonotonicClock now;
  console::KeyAssembler assembler;
  bool ended = false;
};

// The rules of a raw terminal whose keys are read from `inFd`.
console::InputRules rawTerminalRules(int inFd);

// Holds the terminal's keys for the keyboard input built on them.
struct TerminalKeysHolder {
  TerminalKeysHolder(int inFd, int outFd, bool utf8, int wakeFd, MonotonicClock clock)
      : terminalKeys(inFd, outFd, utf8, wakeFd, std::move(clock)) {}
  TerminalKeys terminalKeys;
};

// The keyboard input of a raw terminal: `display` presents the screen after each batch of edits
// and on a repaint.
class TerminalInput : private TerminalKeysHolder, public console::KeyboardInput {
 public:
  TerminalInput(int inFd, int outFd, bool utf8, console::Display& display, int wakeFd = -1,
                MonotonicClock clock = steadyMilliseconds)
      : TerminalKeysHolder(inFd, outFd, utf8, wakeFd, std::move(clock)),
        KeyboardInput(terminalKeys, &display, rawTerminalRules(inFd)) {}
};

}  // namespace heliotab::posix
