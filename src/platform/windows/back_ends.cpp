// The back ends on Windows, chosen from what the standard handles are (GetConsoleMode), whether
// the console takes virtual terminal sequences, the system's code page and NO_COLOR. TERM plays
// no part: a Windows console is always the same kind of terminal. The standard streams are in
// binary mode from the start (binary_streams.cpp), so no carriage return is added to a line
// feed anywhere.
#include "platform/back_ends.hpp"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "console/line_display.hpp"
#include "console/output.hpp"
#include "console/plain_display.hpp"
#include "console/stream_input.hpp"
#include "console/terminal_display.hpp"
#include "pacing/pacer.hpp"
#include "platform/windows/console_input.hpp"
#include "platform/windows/console_session.hpp"
#include "platform/windows/handle_byte_source.hpp"

namespace heliotab::platform {
namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

// Text written to a file or a pipe is UTF-8 where the system's code page is (Windows' "UTF-8
// for worldwide language support"); otherwise its frames are drawn in ASCII, as they are in a
// POSIX locale that is not UTF-8.
bool systemIsUtf8() {
  return GetACP() == CP_UTF8;
}

// NO_COLOR set to anything but the empty string asks for no colours.
bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

HANDLE standardInput() {
  return GetStdHandle(STD_INPUT_HANDLE);
}

HANDLE standardOutput() {
  return GetStdHandle(STD_OUTPUT_HANDLE);
}

// Standard output is not a console: screens as text, no pauses; lines typed at a console are
// echoed there by its own line mode, piped ones into the screen.
class PlainBackEnds final : public BackEnds {
 public:
  explicit PlainBackEnds(bool utf8)
      : shown(kStandardOutput, utf8), keys(bytes, {}, console::KeyWait::kNextKey, utf8) {}
  console::Display& display() override { return shown; }
  console::Input& input() override { return keys; }
  pacing::Pacer& pacer() override { return pauses; }

 private:
  console::PlainDisplay shown;
  windows::HandleByteSource bytes{standardInput()};
  console::StreamInput keys;
  pacing::NoPacer pauses;
};

// Standard output is a console that takes no virtual terminal sequences: lines of text, the
// console's own line mode, no pauses.
class LineBackEnds final : public BackEnds {
 public:
  LineBackEnds()
      : shown(kStandardOutput, false, typed),
        keys(bytes, {}, typed ? console::KeyWait::kWholeLine : console::KeyWait::kNextKey) {}
  console::Display& display() override { return shown; }
  console::Input& input() override { return keys; }
  pacing::Pacer& pacer() override { return pauses; }

 private:
  bool typed = isConsole(standardInput());
  console::LineDisplay shown;
  windows::HandleByteSource bytes{standardInput()};
  console::StreamInput keys;
  pacing::NoPacer pauses;
};

// The frames go to the console through WriteFile, the same bytes a POSIX terminal gets.
class ConsoleSink final : public console::ByteSink {
 public:
  explicit ConsoleSink(HANDLE out) : out(out) {}
  bool writeAll(std::string_view bytes) noexcept override {
    while (!bytes.empty()) {
      DWORD written = 0;
      if (WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0 ||
          written == 0) {
        errno = EIO;
        return false;
      }
      bytes.remove_prefix(written);
    }
    return true;
  }

 private:
  HANDLE out;
};

// Standard output is a console that the session holds: drawn on in UTF-8, keys read as records
// when standard input is that console too, else lines from the pipe or file echoed into the
// screen.
class ConsoleBackEnds final : public BackEnds {
 public:
  explicit ConsoleBackEnds(bool recordInput)
      : session(recordInput ? standardInput() : nullptr, standardOutput()),
        sink(standardOutput()),
        shown(sink, true, coloursWanted(), session) {}
  windows::ConsoleSession::Start start(bool recordInput) {
    const auto started = session.start();
    if (started != windows::ConsoleSession::Start::kStarted) {
      return started;
    }
    if (recordInput) {
      auto& typed = records.emplace(standardInput(), standardOutput(), session, shown);
      // The title's pauses sleep on the keyboard, watching for a break.
      rawPauses.emplace(std::chrono::steady_clock::now,
                        [&typed](pacing::SteadyTime end) { typed.pauseUntil(end); });
    } else {
      piped.emplace(standardInput());
      pipedKeys.emplace(*piped, console::EditKeys{}, console::KeyWait::kNextKey, true);
    }
    return started;
  }
  console::Display& display() override { return shown; }
  console::Input& input() override {
    return records ? static_cast<console::Input&>(*records) : *pipedKeys;
  }
  pacing::Pacer& pacer() override {
    return rawPauses ? static_cast<pacing::Pacer&>(*rawPauses) : sleeps;
  }
  void release() noexcept override { windows::ConsoleSession::restore(); }

 private:
  windows::ConsoleSession session;
  ConsoleSink sink;
  console::TerminalDisplay shown;
  std::optional<windows::ConsoleInput> records;
  std::optional<pacing::SleepPacer> rawPauses;
  std::optional<windows::HandleByteSource> piped;
  std::optional<console::StreamInput> pipedKeys;
  pacing::SleepPacer sleeps;
};

}  // namespace

std::unique_ptr<BackEnds> chooseBackEnds() {
  if (!isConsole(standardOutput())) {
    windows::endOnBreak();
    return std::make_unique<PlainBackEnds>(systemIsUtf8());
  }
  const bool recordInput = isConsole(standardInput());
  auto drawn = std::make_unique<ConsoleBackEnds>(recordInput);
  switch (drawn->start(recordInput)) {
    case windows::ConsoleSession::Start::kStarted:
      return drawn;
    case windows::ConsoleSession::Start::kNoVirtualTerminal:
      console::writeAll(kStandardError,
                        "heliotab: this console takes no virtual terminal sequences; the "
                        "screens are written as lines of text\n");
      windows::endOnBreak();
      return std::make_unique<LineBackEnds>();
    case windows::ConsoleSession::Start::kNoConsole:
      break;
  }
  windows::endOnBreak();
  return std::make_unique<PlainBackEnds>(systemIsUtf8());
}

int endBy(int status, int) {
  // Windows has no death by a signal: a break ends with its status, 130, as a shell on Linux
  // reports a death by SIGINT.
  return status;
}

}  // namespace heliotab::platform
