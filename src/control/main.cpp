// Program entry: chooses the console's back ends for the standard streams and the terminal's
// kind (TERM, NO_COLOR), runs once, gives the terminal back and ends with the run's exit status
// (or by the signal that ended the run). A write that standard output refused is reported here,
// once the terminal is given back, and ends with status 74.
#include <termios.h>
#include <unistd.h>

#include <langinfo.h>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "console/line_display.hpp"
#include "console/output.hpp"
#include "console/pacer.hpp"
#include "console/plain_display.hpp"
#include "console/stream_input.hpp"
#include "console/terminal_display.hpp"
#include "console/terminal_input.hpp"
#include "console/terminal_session.hpp"
#include "control/info_words.hpp"
#include "control/run.hpp"
#include "input/clock.hpp"

namespace {

using namespace heliotab;
using Words = std::vector<std::string_view>;

constexpr int kNoMemoryStatus = 2;

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// A terminal that can be drawn on: TERM names one. Unset, empty or "dumb" takes only text.
bool terminalCanDraw() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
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

// The run's end once the terminal is given back: a write that standard output refused is
// reported, and the run ends with its own status whatever ended it.
control::RunEnd reported(control::RunEnd end, const console::Display& display) {
  if (const int error = display.writeError(); error != 0) {
    console::reportWriteError(error);
    return control::RunEnd{console::kWriteErrorStatus, 0};
  }
  return end;
}

// One run on the given back ends, the console finished at the end.
control::RunEnd runOn(console::Display& display, console::Input& input, console::Pacer& pacer,
                      const Words& words) {
  console::Console console(display, input);
  input::SystemClock clock;
  control::Run run(console, clock, pacer);
  const control::RunEnd end = control::executeRun(run, words);
  console.finish();
  return end;
}

// Standard output is not a terminal: screens as text, no pauses.
control::RunEnd runPlain(const Words& words, bool utf8) {
  console::PlainDisplay display(STDOUT_FILENO, utf8);
  console::FdByteSource bytes(STDIN_FILENO);
  // Typed or piped, every line is echoed into the screen, so the text written out is the same
  // either way (a terminal in its own line mode also echoes on itself).
  console::StreamInput input(bytes);
  console::NoPacer pacer;
  return reported(runOn(display, input, pacer, words), display);
}

// Standard output is a terminal that cannot draw: lines of text, the terminal's own modes, no
// pauses. Typed at that terminal, answers are echoed by its line mode.
control::RunEnd runLines(const Words& words, bool utf8) {
  const bool echoed = isatty(STDIN_FILENO) != 0 && echoesLines(STDIN_FILENO);
  console::LineDisplay display(STDOUT_FILENO, utf8, echoed);
  console::FdByteSource bytes(STDIN_FILENO);
  // A key typed at the terminal comes with its Enter, which must not answer the next question.
  const auto keyWait =
      isatty(STDIN_FILENO) != 0 ? console::KeyWait::kWholeLine : console::KeyWait::kNextByte;
  console::StreamInput input(bytes, {}, keyWait);
  console::NoPacer pacer;
  return reported(runOn(display, input, pacer, words), display);
}

// Standard output is a terminal: drawn on it, keys read raw when standard input is a terminal
// too, else lines from the pipe or file echoed into the screen.
control::RunEnd runOnTerminal(const Words& words, bool utf8) {
  const bool rawInput = isatty(STDIN_FILENO) != 0;
  console::TerminalSession session(rawInput ? STDIN_FILENO : -1, STDOUT_FILENO);
  if (!session.start()) {
    return runPlain(words, utf8);
  }
  console::TerminalDisplay display(STDOUT_FILENO, utf8, coloursWanted(), session);
  control::RunEnd end;
  if (rawInput) {
    console::TerminalInput input(STDIN_FILENO, STDOUT_FILENO, utf8, display, session.wakeFd());
    console::TerminalPacer pacer(input);
    end = runOn(display, input, pacer, words);
  } else {
    console::FdByteSource bytes(STDIN_FILENO);
    console::StreamInput input(bytes);
    console::SleepPacer pacer;
    end = runOn(display, input, pacer, words);
  }
  session.restore();
  return reported(end, display);
}

// A run ended by a break ends the process by its signal, so that the shell sees it.
int endBy(const control::RunEnd& end) {
  if (end.signal != 0) {
    std::signal(end.signal, SIG_DFL);
    std::raise(end.signal);
  }
  return end.status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  try {
    const Words words(argv, argv + argc);
    if (const auto status = control::answerInfoWord(words, STDOUT_FILENO)) {
      return *status;
    }
    const bool utf8 = localeIsUtf8();
    if (isatty(STDOUT_FILENO) == 0) {
      return endBy(runPlain(words, utf8));
    }
    return endBy(terminalCanDraw() ? runOnTerminal(words, utf8) : runLines(words, utf8));
  } catch (const std::bad_alloc&) {
    console::writeAll(STDOUT_FILENO, "not enough memory\n");
    return kNoMemoryStatus;
  }
}
