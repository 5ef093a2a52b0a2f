// The test console and whole runs in memory.
#include "support/memory_console.hpp"

#include <cstdio>

#include "console/plain_display.hpp"

namespace heliotab::testing {

void RecordingDisplay::beforeClear(const console::Screen& screen) {
  if (screen.holdsText()) {
    dumps.push_back(console::plainDump(screen, true));
  }
}

void RecordingDisplay::finish(const console::Screen& screen) noexcept {
  dumps.push_back(console::plainDump(screen, true));
}

MemoryConsole::MemoryConsole(std::string inputBytes)
    : bytes(std::move(inputBytes)), input(bytes), console(display, input) {}

std::string screenText(const console::Screen& screen, int lastRow) {
  std::string text;
  for (int r = 0; r <= lastRow; ++r) {
    char label[16];
    std::snprintf(label, sizeof label, "%2d|", r);
    text += label;
    text += screen.trimmedRow(r);
    text += '\n';
  }
  return text;
}

std::vector<std::string> splitRows(const std::string& dump) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.push_back(dump.substr(start, end - start));
  }
  return rows;
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

RunResult runProgram(std::vector<std::string_view> words, std::string inputBytes,
                     input::ClockReading clock) {
  RunResult result;
  result.memory = std::make_unique<MemoryConsole>(std::move(inputBytes));
  input::FixedClock fixedClock(clock);
  pacing::NoPacer pacer;
  control::Run run(result.memory->console, fixedClock, pacer);
  result.end = control::executeRun(run, words);
  result.memory->console.finish();
  result.finalScreen = screenText(result.memory->console.screen());
  return result;
}

}  // namespace heliotab::testing
