// Program entry: takes the back ends the platform chooses for the standard streams, runs once,
// gives the terminal back and ends with the run's exit status (or by the signal that ended the
// run). A write that standard output refused is reported here, once the terminal is given back,
// and ends with status 74.
#include <clocale>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/output.hpp"
#include "control/info_words.hpp"
#include "control/run.hpp"
#include "input/clock.hpp"
#include "platform/back_ends.hpp"

namespace {

using namespace heliotab;
using Words = std::vector<std::string_view>;

constexpr int kNoMemoryStatus = 2;
constexpr int kStandardOutput = 1;

// The run's end once the terminal is given back: a write that standard output refused is
// reported, and the run ends with its own status whatever ended it.
control::RunEnd reported(control::RunEnd end, const console::Display& display) {
  if (const int error = display.writeError(); error != 0) {
    console::reportWriteError(error);
    return control::RunEnd{console::kWriteErrorStatus, 0};
  }
  return end;
}

// One run on the platform's back ends, the console finished and the terminal given back at
// the end.
control::RunEnd runOnChosenBackEnds(const Words& words) {
  const auto backEnds = platform::chooseBackEnds();
  console::Console console(backEnds->display(), backEnds->input());
  input::SystemClock clock;
  control::Run run(console, clock, backEnds->pacer());
  const control::RunEnd end = control::executeRun(run, words);
  console.finish();
  backEnds->release();
  return reported(end, backEnds->display());
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  try {
    const Words words(argv, argv + argc);
    if (const auto status = control::answerInfoWord(words, kStandardOutput)) {
      return *status;
    }
    const control::RunEnd end = runOnChosenBackEnds(words);
    return platform::endBy(end.status, end.signal);
  } catch (const std::bad_alloc&) {
    console::writeAll(kStandardOutput, "not enough memory\n");
    return kNoMemoryStatus;
  }
}
