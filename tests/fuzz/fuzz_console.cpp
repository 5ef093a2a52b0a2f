// The fuzz targets' checks on screens, reads and plain text.
#include "fuzz_console.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/cp437.hpp"
#include "console/plain_display.hpp"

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

namespace {

bool isAllowedControl(char32_t c) {
  return c == '\n' || c == '\f';
}

// Decodes one UTF-8 sequence at `i`; false when it is malformed, overlong or a surrogate.
bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (i + length > text.size()) {
    return false;
  }
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      return false;
    }
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return codePoint >= minimum && codePoint <= 0x10FFFF &&
         !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

}  // namespace

bool isCleanPlainText(std::string_view text, bool utf8) {
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    if (utf8) {
      if (!decodeUtf8(text, i, c)) {
        return false;
      }
    } else {
      c = static_cast<unsigned char>(text[i++]);
      if (c >= 0x80) {
        return false;
      }
    }
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if (control && !isAllowedControl(c)) {
      return false;
    }
  }
  return true;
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

int CountingInput::pollKey(console::Screen& screen) {
  countRead();
  const int key = inner.pollKey(screen);
  require(key == console::kEndOfInput || (key >= 0 && key <= 255) || key == console::kSpecialKey,
          "pollKey gave a value that is no key");
  ended = key == console::kEndOfInput;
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
