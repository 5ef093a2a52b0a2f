// Fuzzes whole runs in the plain mode. The data's first line is the command line, split into
// words at blanks, tabs and NUL bytes after the program's name; the rest is the input. A run must
// end within as many reads as the input can answer, keep the cursor on the page, write only clean
// plain text, and end with status 0, 1 or 2 (or by the break signal).
#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "console/stream_input.hpp"
#include "control/run.hpp"
#include "fuzz_console.hpp"
#include "input/clock.hpp"
#include "pacing/pacer.hpp"

namespace {

using namespace heliotab;

// Each continue answer opens a page, and a page takes about a millisecond: longer inputs only
// make slower runs of the same paths.
constexpr std::size_t kMaxInput = 2048;
// Reads that can follow the end of input: the two real-number stages and the continue question
// accept it, and a key wait left with a sequence cut short takes one key more.
constexpr std::size_t kReadsAfterEnd = 8;

std::vector<std::string_view> splitCommandLine(std::string_view line) {
  std::vector<std::string_view> words = {"heliotab"};
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == '\0') {
      if (i > start) {
        words.push_back(line.substr(start, i - start));
      }
      start = i + 1;
    }
  }
  return words;
}

// Cells laid end to end, so that a text wrapped across rows is still found.
std::string pageText(const console::Screen& screen) {
  std::string text;
  for (int r = 0; r < console::kRows; ++r) {
    for (int c = 0; c < console::kColumns; ++c) {
      text += static_cast<char>(screen.cell(r, c).ch);
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) {
    return 0;
  }
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = all.find('\n');
  const std::string_view commandLine = all.substr(0, lineEnd);
  const std::string_view bytes =
      lineEnd == std::string_view::npos ? std::string_view() : all.substr(lineEnd + 1);
  const std::vector<std::string_view> words = splitCommandLine(commandLine);

  fuzz::CheckingDisplay display;
  console::MemoryByteSource source{std::string(bytes)};
  console::StreamInput stream(source);
  fuzz::CountingInput counting(stream, source, bytes.size() + kReadsAfterEnd);
  console::Console console(display, counting);
  input::FixedClock clock({14, 0, 0, 21, 6, 1987});
  pacing::NoPacer pacer;
  control::Run run(console, clock, pacer);

  const control::RunEnd end = control::executeRun(run, words);
  console.finish();

  if (end.signal != 0) {
    fuzz::require(end.signal == SIGINT, "a run ended by a signal other than the break");
    return 0;
  }
  fuzz::require(end.status == 0 || end.status == 1 || end.status == 2,
                "a run ended with a status other than 0, 1 or 2");
  if (end.status == 1) {
    fuzz::require(counting.lastReadEnded(), "status 1 while the input had not ended");
  }
  if (end.status == 2) {
    fuzz::require(pageText(console.screen()).find("errno=32") != std::string::npos,
                  "status 2 without the division report on the screen");
  }
  return 0;
}
