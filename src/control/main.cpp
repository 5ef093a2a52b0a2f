// Program entry: chooses the console's back ends for the standard streams, runs once, gives the
// terminal back and ends with the run's exit status.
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
#include "control/run.hpp"
#include "input/clock.hpp"

namespace {

using namespace heliotab;

constexpr int kNoMemoryStatus = 2;

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

int runPlain(const std::vector<std::string_view>& words, bool utf8) {
  console::PlainDisplay display(STDOUT_FILENO, utf8);
  console::FdByteSource bytes(STDIN_FILENO);
  // A terminal in its own line mode echoes what is typed itself.
  console::StreamInput input(bytes, isatty(STDIN_FILENO) == 0);
  console::Console console(display, input);
  console::NoPacer pacer;
  input::SystemClock clock;
  control::Run run(console, clock, pacer);
  const control::RunEnd end = control::executeRun(run, words);
  console.finish();
  return end.status;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  try {
    const std::vector<std::string_view> words(argv, argv + argc);
    return runPlain(words, localeIsUtf8());
  } catch (const std::bad_alloc&) {
    console::writeAll(STDOUT_FILENO, "not enough memory\n");
    return kNoMemoryStatus;
  }
}
