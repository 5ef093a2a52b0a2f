// Presenting frames on the terminal.
#include "console/terminal_display.hpp"

namespace heliotab::console {

void TerminalDisplay::present(const Screen& screen) {
  TerminalSize size;
  const bool repaint = port.refresh(size);
  const std::string bytes = writer.update(screen, size, repaint);
  if (!bytes.empty()) {
    out.write(bytes);
  }
}

void TerminalDisplay::finish(const Screen& screen) noexcept {
  try {
    if (out.error() == 0) {
      present(screen);
    }
  } catch (...) {
    // Out of memory or a refused write at the very end: the terminal still shows the last
    // frame presented, and a refused write is kept for the entry point to report.
  }
  port.release();
}

}  // namespace heliotab::console
