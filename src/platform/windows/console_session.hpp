// The Windows console session: the one owner of every change made to the console (the output's
// virtual terminal processing without the automatic carriage return, the UTF-8 output code
// page, the input's modes for key records) and of the console's ways out. Entering sends the
// same bytes a POSIX terminal session sends an xterm; restoring sends the same leave bytes,
// then gives back the modes, the code page and the cursor as they were found. Ctrl-C and
// Ctrl-Break come to a console control handler: while keys are read as records they are a
// break that the next wait for a key sees, as byte 3 is on a raw POSIX terminal; otherwise they
// restore and end the program with status 130. Closing the console window, logging off and
// shutting down restore and end the program with the status a Linux terminal's hang-up (129)
// and a shutdown's SIGTERM (143) give there.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "console/terminal_display.hpp"

namespace heliotab::windows {

inline constexpr int kHangUpStatus = 129;
inline constexpr int kTerminatedStatus = 143;

// Installs a control handler for runs without a session (screens as text): Ctrl-C and
// Ctrl-Break end the program with status 130, as SIGINT does on Linux.
void endOnBreak();

class ConsoleSession : public console::TerminalPort {
 public:
  enum class Start {
    kStarted,
    // Standard output is no console, or another session holds it.
    kNoConsole,
    // The console takes no virtual terminal sequences (a console older than Windows 10).
    kNoVirtualTerminal,
  };

  // `in` is the console whose keys are read as records, or nullptr when input comes from
  // elsewhere and the console's input modes stay as they are; `out` is the console drawn on.
  ConsoleSession(HANDLE in, HANDLE out) : in(in), out(out) {}
  ~ConsoleSession() override;
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  // Takes the console, or leaves it as it was and says why not.
  Start start();

  // Gives the console back: the leave bytes, then the saved modes, code page and cursor.
  // Does nothing when the console is not held. Safe in the control handler's thread.
  static void restore() noexcept;

  // Set by the control handler for a break; the wait for a key watches it.
  HANDLE wakeEvent() const;
  // True once for each Ctrl-C or Ctrl-Break since the last call.
  static bool takeBreak() noexcept;
  // The console's window changed size: the next frame measures it and draws everything.
  static void noteResize() noexcept;

  bool refresh(console::TerminalSize& size) override;
  void release() noexcept override { restore(); }
  void leaveAt(int row) override;

 private:
  HANDLE in;
  HANDLE out;
  bool started = false;
};

}  // namespace heliotab::windows
