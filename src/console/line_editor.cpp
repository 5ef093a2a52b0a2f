// Storing, echoing and erasing the characters of a line.
#include "console/line_editor.hpp"

namespace heliotab::console {
namespace {

constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kDelete = 0x7F;

// A character of a word, as the system's line input counts them for its word erase.
bool isWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

}  // namespace

LineEdit LineEditor::feed(const Key& key) {
  switch (key.kind) {
    case Key::Kind::kNone:
    case Key::Kind::kSpecial:
      return LineEdit::kEditing;
    case Key::Kind::kEnd:
      return endInput();
    case Key::Kind::kText:
      if (key.glyph) {
        insertGlyph(key.code);
      } else {
        type(key.code);
      }
      return LineEdit::kEditing;
    case Key::Kind::kControl:
      break;
  }
  const std::uint8_t code = key.code;
  if (code == '\n' || (keys.enter != kKeyOff && code == keys.enter)) {
    finish();
    return LineEdit::kLineEnded;
  }
  if (code == '\r') {
    return LineEdit::kEditing;
  }
  if (code == kCtrlZ || (keys.endOfFile != kKeyOff && code == keys.endOfFile)) {
    return endInput();
  }
  type(code);
  return LineEdit::kEditing;
}

LineEdit LineEditor::endInput() {
  if (count > 0) {
    finish();
    return LineEdit::kLineEnded;
  }
  store[0] = '\0';
  return LineEdit::kInputEnded;
}

void LineEditor::type(std::uint8_t byte) {
  // The terminal's own keys come first: stty may have given ^H or DEL another task.
  if (byte != kKeyOff && byte == keys.kill) {
    while (count > 0) {
      eraseLast();
    }
  } else if (byte != kKeyOff && byte == keys.wordErase) {
    eraseWord();
  } else if (byte == kBackspace || byte == kDelete || (byte != kKeyOff && byte == keys.erase)) {
    if (count > 0) {
      eraseLast();
    }
  } else if (byte == '\t') {
    insert(byte, kTabStop - screen.cursor().column % kTabStop, true);
  } else {
    insert(byte, 1, false);
  }
}

void LineEditor::insertGlyph(std::uint8_t code) {
  insert(code, 1, false);
}

int LineEditor::finish() {
  store[count] = '\0';
  screen.writeText("\n");
  return count;
}

bool LineEditor::takeBell() {
  const bool ring = bell;
  bell = false;
  return ring;
}

void LineEditor::insert(std::uint8_t code, int cells, bool tab) {
  if (count == kMaxLineLength) {
    bell = true;
    return;
  }
  store[count] = static_cast<char>(code);
  widths[count] = static_cast<std::uint8_t>(cells);
  ++count;
  if (tab) {
    screen.writeText("\t");
  } else {
    screen.putChar(code);
  }
}

void LineEditor::eraseLast() {
  // The last character's echo ends just before the cursor, on the rows above when it wrapped;
  // counting cells back from the cursor stays right when the echo scrolled the screen.
  --count;
  const CursorPosition cursor = screen.cursor();
  const int end = cursor.row * kColumns + cursor.column;
  const int start = end - widths[count];
  if (start < 0) {
    return;
  }
  screen.setCursor(start / kColumns, start % kColumns);
  for (int cell = start; cell < end; ++cell) {
    screen.putChar(' ');
  }
  screen.setCursor(start / kColumns, start % kColumns);
}

void LineEditor::eraseWord() {
  while (count > 0 && !isWordCharacter(store[count - 1])) {
    eraseLast();
  }
  while (count > 0 && isWordCharacter(store[count - 1])) {
    eraseLast();
  }
}

}  // namespace heliotab::console
