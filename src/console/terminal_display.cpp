// Presenting frames on the terminal.
#include "console/terminal_display.hpp"

namespace heliotab::console {

void TerminalDisplay::present(const Screen& screen) {
  TerminalSize size;
  const bool repaint = port.refresh(size);
  send(writer.update(screen, size, repaint));
}

void TerminalDisplay::send(const std::string& bytes) {
  const int wanted = writer.leaveRow();
  // Until the frame is out, the rows of the one before may still be the lowest with text.
  if (wanted > leaveRow) {
    port.leaveAt(wanted);
    leaveRow = wanted;
  }
  if (!bytes.empty()) {
    out.write(bytes);
  }
  if (wanted != leaveRow) {
    port.leaveAt(wanted);
    leaveRow = wanted;
  }
}

void TerminalDisplay::finish(const Screen& screen) noexcept {
  try {
    if (out.error() == 0) {
      TerminalSize size;
      const bool repaint = port.refresh(size);
      // The shell goes on at the start of a line: the last screen is shown as it is seen from
      // there, from column 0 on a narrow terminal.
      Screen last = screen;
      last.setCursor(screen.cursor().row, 0);
      send(writer.finalUpdate(last, size, repaint));
      if (out.error() == 0) {
        port.tabStopsGivenBack();
      }
    }
  } catch (...) {
    // Out of memory or a refused write at the very end: the terminal still shows the last
    // frame presented, and a refused write is kept for the entry point to report.
  }
  port.release();
}

}  // namespace heliotab::console
