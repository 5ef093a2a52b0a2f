// What the fuzz targets share: a failed check that stops the fuzzer, an input that counts its
// reads against a budget, a display that checks every screen it is shown, and the rules of the
// plain output's text.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/byte_source.hpp"
#include "console/display.hpp"
#include "console/input.hpp"
#include "console/screen.hpp"

namespace heliotab::fuzz {

// Prints what failed and aborts, which libFuzzer reports as a crash with the input saved.
[[noreturn]] void fail(const char* what);
inline void require(bool condition, const char* what) {
  if (!condition) {
    fail(what);
  }
}

// The cursor lies on the 80x25 page.
void requireCursorOnScreen(const console::Screen& screen);

// The plain display's text holds no escape sequence and no NUL: in UTF-8 it is valid UTF-8
// without C0 or C1 controls other than line feed and form feed; in ASCII it is printable ASCII
// with line feeds and form feeds.
bool isCleanPlainText(std::string_view text, bool utf8);

// Checks the cursor at every wait and the plain text the plain display would write: the dumps
// before the first clears that have text, and the last one. Later pages differ from the first
// only in their figures, and every glyph is checked once on its own.
class CheckingDisplay : public console::Display {
 public:
  CheckingDisplay();
  void beforeClear(const console::Screen& screen) override;
  bool seesClearedScreens() const override { return true; }
  void present(const console::Screen& screen) override;
  void finish(const console::Screen& screen) noexcept override;

 private:
  static constexpr int kCheckedClears = 4;
  int clears = 0;
};

// Passes reads on to another input, checks what they give, and fails once more reads were made
// than the input can ever answer: every read takes at least one byte, or finds the end.
class CountingInput : public console::Input {
 public:
  CountingInput(console::Input& inner, const console::MemoryByteSource& source,
                std::size_t maxReads)
      : inner(inner), source(source), maxReads(maxReads) {}

  console::Key pollKey(console::Screen& screen) override;
  int readLine(console::Screen& screen, console::LineStore& store) override;

  std::size_t reads() const { return count; }
  // The last read found the end of input (or a Ctrl-Z before any character).
  bool lastReadEnded() const { return ended; }

 private:
  void countRead();

  console::Input& inner;
  const console::MemoryByteSource& source;
  std::size_t maxReads;
  std::size_t count = 0;
  bool ended = false;
};

}  // namespace heliotab::fuzz
