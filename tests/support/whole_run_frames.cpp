// Writes on standard output every byte a drawing back end sends for one whole run driven in
// memory: the bytes that take the terminal, each frame the display presents (the title, the
// help pages, the questions with their echoes, pages by day and by night, the farewell) and
// the bytes that give it back, at the sizes given. Built for Linux and for Windows, so that a
// test can compare the bytes of the two builds.
#include <cstdio>
#include <string>
#include <string_view>

#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "console/output.hpp"
#include "console/stream_input.hpp"
#include "console/terminal_display.hpp"
#include "console/terminal_kinds.hpp"
#include "control/run.hpp"
#include "input/clock.hpp"
#include "pacing/pacer.hpp"

namespace {

using namespace heliotab;

class MemorySink final : public console::ByteSink {
 public:
  bool writeAll(std::string_view bytes) noexcept override {
    written += bytes;
    return true;
  }
  std::string written;
};

// A terminal of one size, whose leave row the run ends on.
class FixedPort final : public console::TerminalPort {
 public:
  explicit FixedPort(console::TerminalSize size) : size(size) {}
  bool refresh(console::TerminalSize& shown) override {
    shown = size;
    return false;
  }
  void release() noexcept override {}
  void leaveAt(int row) override { leaveRow = row; }

  console::TerminalSize size;
  int leaveRow = -1;
};

std::string wholeRun(console::TerminalSize size, bool utf8, bool colour) {
  const console::TerminalCapabilities kind{};
  MemorySink sink;
  sink.written = console::enterSequence(kind);
  FixedPort port(size);
  console::MemoryByteSource bytes("xcxC15 3 87\n37.25.30\ny\n\n \nn\n");
  console::StreamInput input(bytes, {}, console::KeyWait::kNextKey, utf8);
  {
    console::TerminalDisplay display(sink, utf8, colour, port);
    console::Console console(display, input);
    const input::FixedClock clock({18, 0, 0, 7, 3, 1987});
    pacing::NoPacer pacer;
    control::Run run(console, clock, pacer);
    control::executeRun(run, {"heliotab", "?", "/?"});
    console.finish();
  }
  return sink.written + console::leaveBytes(kind, size, port.leaveRow);
}

}  // namespace

int main() {
  std::string all;
  for (const console::TerminalSize size :
       {console::TerminalSize{25, 80}, {24, 80}, {40, 120}, {20, 60}}) {
    for (const bool utf8 : {true, false}) {
      all += wholeRun(size, utf8, utf8);
    }
  }
  std::fwrite(all.data(), 1, all.size(), stdout);
  return std::ferror(stdout) != 0 ? 1 : 0;
}
