// The terminal session: the one owner of every change made to the terminal (raw input mode,
// output processing off, underline cursor, autowrap off) and of the signal handling that gives
// the terminal back on every way out. Every signal whose default action ends the process
// restores and ends it by the same signal; SIGTSTP restores and stops, and the return from a
// stop re-enters the modes and repaints, once the job is in the foreground again (from the
// background it stays stopped); SIGWINCH and SIGCONT only set a flag and wake the wait for a key.
// What is sent on taking and giving back the terminal follows its capabilities (see
// terminal_capabilities.hpp); where the frames set the tab stops, giving the terminal back sets
// them at every eighth column, unless the last frame has done so. On a terminal that cannot draw
// the session keeps the terminal's own line mode and changes only its line ends (see Reading),
// with the same handling of every way out.
#pragma once

#include "console/terminal_display.hpp"
#include "console/terminal_kinds.hpp"

namespace heliotab::posix {

// How the keys are read: raw, or in the terminal's own line mode, where a carriage return ends a
// line as it is typed (not turned into a line feed, so that a pasted CR LF is one line end) and
// echoes as one, not as ^M.
enum class Reading { kRaw, kLineMode };

class TerminalSession : public console::TerminalPort {
 public:
  // `inFd` is the terminal whose keys are read in raw mode, or -1 when input comes from
  // elsewhere and the terminal's input modes stay as they are; `outFd` is the terminal drawn on,
  // whose output processing is turned off in either case; `terminal` is what the terminal has;
  // `tabStops`: the frames set the tab stops (see WriterLevers), which every way out sets back
  // to every eighth column.
  // In line mode nothing is sent to the terminal and its output modes stay as they are.
  TerminalSession(int inFd, int outFd, const console::TerminalCapabilities& terminal = {},
                  bool tabStops = false, Reading reading = Reading::kRaw)
      : inFd(inFd), outFd(outFd), kind(terminal), tabStops(tabStops), reading(reading) {}
  ~TerminalSession() override;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Takes the terminal. False, with the terminal left as it was, when it cannot be set up
  // (or another session holds it).
  bool start();

  // Gives the terminal back: attributes reset, cursor visible in the terminal's own shape,
  // autowrap on, the cursor at the start of the leave row, then the saved modes. Does nothing when
  // the terminal is not held. Safe in a signal handler.
  static void restore() noexcept;

  // Becomes readable when a signal asks for a repaint; the wait for a key watches it.
  int wakeFd() const;

  bool refresh(console::TerminalSize& size) override;
  void release() noexcept override { restore(); }
  void leaveAt(int row) override;
  void tabStopsGivenBack() override;

 private:
  int inFd;
  int outFd;
  console::TerminalCapabilities kind;
  bool tabStops;
  Reading reading;
  bool started = false;
};

}  // namespace heliotab::posix
