// The display on a real terminal: each present sends what changed since the last one, in one
// write, and the end gives the terminal back with the last screen left visible.
#pragma once

#include "console/display.hpp"
#include "console/frame_writer.hpp"
#include "console/output.hpp"

namespace heliotab::console {

// What the display needs of the terminal session that owns the terminal's modes.
class TerminalPort {
 public:
  virtual ~TerminalPort() = default;
  // Called before every frame: applies what happened since the last one (a return from a stop
  // re-enters the terminal's modes, a resize is measured) and gives the size. True when the
  // terminal's contents can no longer be trusted and everything must be drawn again.
  virtual bool refresh(TerminalSize& size) = 0;
  // The run is over: give the terminal back, the cursor below the screen.
  virtual void release() noexcept = 0;
  // Where the cursor goes when the terminal is given back: the start of terminal row `row`,
  // the shell's fresh line. A row at or past the terminal's bottom means its last row and a
  // line feed.
  virtual void leaveAt(int row) { (void)row; }
  // The last frame is out and gave the tab stops back: the way out need not set them again.
  virtual void tabStopsGivenBack() {}
};

class TerminalDisplay : public Display {
 public:
  // The frames go to descriptor `fd`, or to `sink` (a console of another platform): the same
  // bytes either way.
  TerminalDisplay(int fd, bool utf8, bool colour, TerminalPort& port, WriterLevers levers = {})
      : out(fd), port(port), writer(utf8, colour, levers) {}
  TerminalDisplay(ByteSink& sink, bool utf8, bool colour, TerminalPort& port,
                  WriterLevers levers = {})
      : out(sink), port(port), writer(utf8, colour, levers) {}
  // The frames for a terminal with these capabilities.
  TerminalDisplay(int fd, bool utf8, const TerminalCapabilities& terminal, TerminalPort& port,
                  WriterLevers levers = {})
      : out(fd), port(port), writer(utf8, terminal, levers) {}
  void present(const Screen& screen) override;
  void finish(const Screen& screen) noexcept override;
  int writeError() const noexcept override { return out.error(); }

 private:
  // Sends one frame in one write; the leave row the port holds covers the frame's rows while
  // it is being written.
  void send(const std::string& bytes);

  OutputChannel out;
  TerminalPort& port;
  FrameWriter writer;
  int leaveRow = -1;
};

}  // namespace heliotab::console
