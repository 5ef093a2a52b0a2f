// The keyboard of a Windows console: its key records (ReadConsoleInputW), turned into the bytes
// an xterm sends for the same keys, go through the key assembler, and the keyboard input does
// the rest, as for every back end. A wait blocks in WaitForMultipleObjects on the console's
// input and the session's wake-up event, with the wait's deadline; nothing polls. A break from
// the control handler (Ctrl-C, Ctrl-Break) comes as byte 3, the break of a raw terminal; so does
// a Ctrl-C record, where a console hands one over. A change of the window's size asks for a
// repaint. The console's own line editing keys edit a line: Backspace erases a character,
// Ctrl+Backspace a word and Escape the whole line; Enter ends it and Ctrl-Z, the console's end
// of file, ends it too.
#pragma once

#include <cstdint>
#include <functional>

#include "console/key_assembler.hpp"
#include "console/key_source.hpp"
#include "console/keyboard_input.hpp"
#include "platform/windows/console_session.hpp"
#include "platform/windows/key_records.hpp"

namespace heliotab::windows {

// Milliseconds on a clock that never goes back.
using MonotonicClock = std::function<std::int64_t()>;
std::int64_t steadyMilliseconds();

// The rules of a console read as key records: its line editing keys, Ctrl-C the break.
console::InputRules consoleRules();

class ConsoleKeys : public console::KeySource {
 public:
  // Records are read from `in`, the bell goes to `out`, `wake` (nullptr for none) is set for a
  // break; `takeBreak` says whether one came.
  ConsoleKeys(HANDLE in, HANDLE out, HANDLE wake, std::function<bool()> takeBreak,
              MonotonicClock clock = steadyMilliseconds)
      : in(in),
        out(out),
        wake(wake),
        takeBreak(std::move(takeBreak)),
        now(std::move(clock)),
        assembler(true) {}

  bool takeKey(console::Key& key) override;
  Wake wait(int timeoutMs, bool repaints) override;
  void ringBell() override;

  // The keys of `records` as if they had just been read, and whether the window's size changed
  // among them: the part of a read that needs no console.
  bool takeRecords(const INPUT_RECORD* records, DWORD count);

 private:
  bool readAvailable();

  HANDLE in;
  HANDLE out;
  HANDLE wake;
  std::function<bool()> takeBreak;
  MonotonicClock now;
  KeyRecordReader reader;
  console::KeyAssembler assembler;
  bool ended = false;
};

// Holds the console's keys for the keyboard input built on them.
struct ConsoleKeysHolder {
  ConsoleKeysHolder(HANDLE in, HANDLE out, const ConsoleSession& session)
      : consoleKeys(in, out, session.wakeEvent(), ConsoleSession::takeBreak) {}
  ConsoleKeys consoleKeys;
};

// The keyboard input of a console: `display` presents the screen after each batch of edits and
// on a repaint.
class ConsoleInput : private ConsoleKeysHolder, public console::KeyboardInput {
 public:
  ConsoleInput(HANDLE in, HANDLE out, const ConsoleSession& session, console::Display& display)
      : ConsoleKeysHolder(in, out, session), KeyboardInput(consoleKeys, &display, consoleRules()) {}
};

}  // namespace heliotab::windows
