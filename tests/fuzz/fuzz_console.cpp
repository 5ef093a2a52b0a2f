// The fuzz targets' checks on screens, reads and plain text.
#include "fuzz_console.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/cp437.hpp"
#include "console/plain_display.hpp"
#include "support/plain_text.hpp"

namespace heliotab::fuzz {

void fail(const char* what) {
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

void requireCursorOnScreen(const console::Screen& screen) {
  const console::CursorPosition cursor = screen.cursor();
  require(cursor.row >= 0 && cursor.row < console::kRows && cursor.column >= 0 &&
              cursor.column < console::kColumns,
          "cursor outside the 80x25 page");
}

bool isCleanPlainText(std::string_view text, bool utf8) {
  return testing::faultOfPlainText(text, utf8).empty();
}

namespace {

void checkDump(const console::Screen& screen) {
  require(isCleanPlainText(console::plainDump(screen, true), true),
          "plain UTF-8 output holds a control code or malformed UTF-8");
  require(isCleanPlainText(console::plainDump(screen, false), false),
          "plain ASCII output holds a control code or a byte above 127");
}

// Every code's glyph, in UTF-8 and in ASCII, is clean text.
bool glyphsAreClean() {
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    if (!isCleanPlainText(console::utf8Glyph(c), true) ||
        !isCleanPlainText(std::string(1, console::asciiGlyph(c)), false)) {
      return false;
    }
  }
  return true;
}

}  // namespace

CheckingDisplay::CheckingDisplay() {
  static const bool clean = glyphsAreClean();
  require(clean, "a glyph of the plain display is not clean text");
}

void CheckingDisplay::beforeClear(const console::Screen& screen) {
  requireCursorOnScreen(screen);
  if (screen.holdsText() && clears < kCheckedClears) {
    ++clears;
    checkDump(screen);
  }
}

void CheckingDisplay::present(const console::Screen& screen) {
  requireCursorOnScreen(screen);
}

void CheckingDisplay::finish(const console::Screen& screen) noexcept {
  requireCursorOnScreen(screen);
  checkDump(screen);
}

void CountingInput::countRead() {
  ++count;
  require(count <= maxReads, "more reads than the input can answer: the run does not end");
}

console::Key CountingInput::pollKey(console::Screen& screen) {
  countRead();
  const console::Key key = inner.pollKey(screen);
  ended = key.kind == console::Key::Kind::kEnd;
  return key;
}

int CountingInput::readLine(console::Screen& screen, console::LineStore& store) {
  countRead();
  const std::size_t before = source.consumed();
  const int length = inner.readLine(screen, store);
  require(length == console::kEndOfInput || (length >= 0 && length <= console::kMaxLineLength),
          "readLine gave an impossible length");
  require(store[length < 0 ? 0 : length] == '\0', "the line store is not terminated");
  require(length == console::kEndOfInput || source.consumed() > before,
          "a line was read without taking a byte");
  ended = length == console::kEndOfInput;
  return length;
}

}  // namespace heliotab::fuzz
