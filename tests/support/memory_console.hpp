// A console in memory for tests: scripted input bytes, a display that keeps every screen it was
// shown, a fixed clock and no pauses; and a whole run driven through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "console/stream_input.hpp"
#include "control/run.hpp"
#include "input/clock.hpp"
#include "pacing/pacer.hpp"

namespace heliotab::testing {

// Keeps the screen text dumped before each clear and at the end, as the plain display writes.
class RecordingDisplay : public console::Display {
 public:
  void beforeClear(const console::Screen& screen) override;
  bool seesClearedScreens() const override { return true; }
  void finish(const console::Screen& screen) noexcept override;

  std::vector<std::string> dumps;
};

struct MemoryConsole {
  explicit MemoryConsole(std::string inputBytes = "");

  RecordingDisplay display;
  console::MemoryByteSource bytes;
  console::StreamInput input;
  console::Console console;
};

// The rows of a screen from 0 to `lastRow`, each as "NN|text" with trailing blanks removed.
std::string screenText(const console::Screen& screen, int lastRow = console::kRows - 1);

// The lines of a plain dump, without their line ends.
std::vector<std::string> splitRows(const std::string& dump);
// How often `part` occurs in `text`.
int countOf(const std::string& text, const std::string& part);

struct RunResult {
  control::RunEnd end;
  std::unique_ptr<MemoryConsole> memory;
  std::string finalScreen;  // every row, trailing blanks removed, joined by "\n"
};

// Runs the whole program with `words` (word 0 included) and the input bytes, at a fixed clock.
RunResult runProgram(std::vector<std::string_view> words, std::string inputBytes,
                     input::ClockReading clock = {14, 0, 0, 21, 6, 1987});

}  // namespace heliotab::testing
