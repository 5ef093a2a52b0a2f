// Program entry: chooses the console's back ends for the standard streams, runs once, gives the
// terminal back and ends with the run's exit status (or by the signal that ended the run).
#include <unistd.h>

#include <langinfo.h>
#include <clocale>
#include <csignal>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "console/byte_source.hpp"
#include "console/console.hpp"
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
  return runOn(display, input, pacer, words);
}

// Standard output is a terminal: drawn on it, keys read raw when standard input is a terminal
// too, else lines from the pipe or file echoed into the screen.
control::RunEnd runOnTerminal(const Words& words, bool utf8) {
  const bool rawInput = isatty(STDIN_FILENO) != 0;
  console::TerminalSession session(rawInput ? STDIN_FILENO : -1, STDOUT_FILENO);
  if (!session.start()) {
    return runPlain(words, utf8);
  }
  console::TerminalDisplay display(STDOUT_FILENO, utf8, session);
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
  return end;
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
    return endBy(isatty(STDOUT_FILENO) != 0 ? runOnTerminal(words, utf8) : runPlain(words, utf8));
  } catch (const std::bad_alloc&) {
    console::writeAll(STDOUT_FILENO, "not enough memory\n");
    return kNoMemoryStatus;
  }
}
