// Presenting frames on the terminal.
#include "console/terminal_display.hpp"

#include "console/output.hpp"

namespace heliotab::console {

void TerminalDisplay::present(const Screen& screen) {
  TerminalSize size;
  const bool repaint = port.refresh(size);
  const std::string bytes = writer.update(screen, size, repaint);
  if (!bytes.empty()) {
    // A terminal that refuses output (hung up) has nobody left to show it to.
    writeAll(fd, bytes);
  }
}

void TerminalDisplay::finish(const Screen& screen) noexcept {
  try {
    present(screen);
  } catch (...) {
    // Out of memory at the very end: the terminal still shows the last frame presented.
  }
  port.release();
}

}  // namespace heliotab::console
