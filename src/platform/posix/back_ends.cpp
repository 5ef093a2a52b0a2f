// The back ends on a POSIX system, chosen from what the standard streams are (isatty), the
// terminal's own modes (termios), the locale's codeset (nl_langinfo), the environment (TERM,
// NO_COLOR) and the terminfo entry TERM names.
#include "platform/back_ends.hpp"

#include <termios.h>
#include <unistd.h>

#include <langinfo.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "console/line_display.hpp"
#include "console/plain_display.hpp"
#include "console/stream_input.hpp"
#include "console/terminal_display.hpp"
#include "console/terminal_kinds.hpp"
#include "pacing/pacer.hpp"
#include "platform/posix/fd_byte_source.hpp"
#include "platform/posix/terminal_input.hpp"
#include "platform/posix/terminal_session.hpp"
#include "platform/posix/terminfo_files.hpp"

namespace heliotab::platform {
namespace {

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// NO_COLOR set to anything but the empty string asks for no colours.
bool coloursWanted() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour == nullptr || *noColour == '\0';
}

// True when the terminal on `fd` echoes typed lines on its own (its line mode).
bool echoesLines(int fd) {
  termios modes{};
  return ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ECHO) != 0 &&
         (modes.c_lflag & ICANON) != 0;
}

// Standard output is not a terminal: screens as text, no pauses. Typed or piped, every line is
// echoed into the screen, so the text written out is the same either way (a terminal in its own
// line mode also echoes on itself).
class PlainBackEnds final : public BackEnds {
 public:
  explicit PlainBackEnds(bool utf8)
      : shown(STDOUT_FILENO, utf8), keys(bytes, {}, console::KeyWait::kNextKey, utf8) {}
  console::Display& display() override { return shown; }
  console::Input& input() override { return keys; }
  pacing::Pacer& pacer() override { return pauses; }

 private:
  console::PlainDisplay shown;
  posix::FdByteSource bytes{STDIN_FILENO};
  console::StreamInput keys;
  pacing::NoPacer pauses;
};

// Standard output is a terminal that cannot draw: lines of text, the terminal's own modes, no
// pauses. Typed at that terminal, answers are echoed by its line mode, and a key comes with its
// Enter, which must not answer the next question. There a carriage return ends a line as a line
// feed does, and the two of a CR LF end one line, as they do from a pipe: the session has the
// terminal pass carriage returns on as line ends of their own while the program runs.
class LineBackEnds final : public BackEnds {
 public:
  explicit LineBackEnds(bool utf8)
      : shown(STDOUT_FILENO, utf8, typed && echoesLines(STDIN_FILENO), &bytes),
        keys(bytes, console::EditKeys{.enter = typed ? std::uint8_t{'\r'} : console::kKeyOff},
             typed ? console::KeyWait::kWholeLine : console::KeyWait::kNextKey, utf8) {
    if (typed) {
      // Where the terminal cannot be set so, its line mode turns a carriage return into a line
      // feed as before.
      session.start();
    }
  }
  console::Display& display() override { return shown; }
  console::Input& input() override { return keys; }
  pacing::Pacer& pacer() override { return pauses; }
  void release() noexcept override { posix::TerminalSession::restore(); }

 private:
  bool typed = ::isatty(STDIN_FILENO) != 0;
  posix::TerminalSession session{STDIN_FILENO, STDOUT_FILENO, {}, false, posix::Reading::kLineMode};
  console::LineDisplay shown;
  posix::FdByteSource bytes{STDIN_FILENO};
  console::StreamInput keys;
  pacing::NoPacer pauses;
};

// The ways of sending that the terminal takes beyond the plainest: the tab stops where its entry
// has HTS and TBC, and the move to a column that sets them and gives them back.
console::WriterLevers leversFor(const console::TerminalCapabilities& terminal) {
  return console::WriterLevers{.tabStops =
                                   terminal.draws && terminal.tabStops && terminal.columnMove};
}

// Standard output is a terminal that the session holds: drawn on, keys read raw when standard
// input is that terminal too, else lines from the pipe or file echoed into the screen.
class TerminalBackEnds final : public BackEnds {
 public:
  TerminalBackEnds(bool utf8, bool rawInput, const console::TerminalCapabilities& terminal)
      : session(rawInput ? STDIN_FILENO : -1, STDOUT_FILENO, terminal,
                leversFor(terminal).tabStops),
        shown(STDOUT_FILENO, utf8, terminal, session, leversFor(terminal)) {}
  bool start(bool utf8, bool rawInput) {
    if (!session.start()) {
      return false;
    }
    if (rawInput) {
      auto& raw = typed.emplace(STDIN_FILENO, STDOUT_FILENO, utf8, shown, session.wakeFd());
      // The title's pauses sleep on the keyboard, watching for a break.
      rawPauses.emplace(std::chrono::steady_clock::now,
                        [&raw](pacing::SteadyTime end) { raw.pauseUntil(end); });
    } else {
      piped.emplace(STDIN_FILENO);
      pipedKeys.emplace(*piped, console::EditKeys{}, console::KeyWait::kNextKey, utf8);
    }
    return true;
  }
  console::Display& display() override { return shown; }
  console::Input& input() override {
    return typed ? static_cast<console::Input&>(*typed) : *pipedKeys;
  }
  pacing::Pacer& pacer() override {
    return rawPauses ? static_cast<pacing::Pacer&>(*rawPauses) : sleeps;
  }
  void release() noexcept override { posix::TerminalSession::restore(); }

 private:
  posix::TerminalSession session;
  console::TerminalDisplay shown;
  std::optional<posix::TerminalInput> typed;
  std::optional<pacing::SleepPacer> rawPauses;
  std::optional<posix::FdByteSource> piped;
  std::optional<console::StreamInput> pipedKeys;
  pacing::SleepPacer sleeps;
};

}  // namespace

std::unique_ptr<BackEnds> chooseBackEnds() {
  const bool utf8 = localeIsUtf8();
  if (::isatty(STDOUT_FILENO) == 0) {
    return std::make_unique<PlainBackEnds>(utf8);
  }
  const char* term = std::getenv("TERM");
  const std::optional<console::TerminfoEntry> entry = posix::findTerminfo(term);
  console::TerminalCapabilities capabilities =
      console::terminalCapabilities(term, entry ? &*entry : nullptr);
  if (!capabilities.draws) {
    return std::make_unique<LineBackEnds>(utf8);
  }
  if (!coloursWanted()) {
    capabilities.colours = console::ColourForm::kNone;
  }
  const bool rawInput = ::isatty(STDIN_FILENO) != 0;
  auto terminal = std::make_unique<TerminalBackEnds>(utf8, rawInput, capabilities);
  if (!terminal->start(utf8, rawInput)) {
    // The terminal cannot be set up: plain text rather than a half-configured terminal.
    return std::make_unique<PlainBackEnds>(utf8);
  }
  return terminal;
}

int endBy(int status, int signal) {
  // A run ended by a break ends the process by its signal, so that the shell sees it.
  if (signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  return status;
}

}  // namespace heliotab::platform
