// Escape sequences through the parser, then UTF-8 characters put together into code page 437
// codes.
#include "console/key_assembler.hpp"

#include "console/cp437.hpp"

namespace heliotab::console {
namespace {

constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kUnknownGlyph = '?';

// How many continuation bytes follow a UTF-8 lead byte, or -1 when it leads nothing.
int continuationCount(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return -1;
}

Key unknownGlyph() {
  return Key::text(kUnknownGlyph, true);
}

}  // namespace

void KeyAssembler::feed(std::uint8_t byte, std::int64_t nowMs) {
  if (ended) {
    return;
  }
  if (parser.inSequence() && nowMs - lastByteMs >= kLoneEscapeMs) {
    parser.elapsed(kLoneEscapeMs);
  }
  parser.feed(byte);
  lastByteMs = nowMs;
}

void KeyAssembler::elapsed(std::int64_t nowMs) {
  if (parser.inSequence() && nowMs - lastByteMs >= kLoneEscapeMs) {
    parser.elapsed(kLoneEscapeMs);
  }
}

void KeyAssembler::endOfInput() {
  if (parser.inSequence()) {
    parser.endOfInput();
  }
  ended = true;
}

int KeyAssembler::msUntilComplete(std::int64_t nowMs) const {
  if (!parser.inSequence()) {
    return -1;
  }
  const std::int64_t left = kLoneEscapeMs - (nowMs - lastByteMs);
  return left > 0 ? static_cast<int>(left) : 0;
}

bool KeyAssembler::take(Key& key) {
  while (keys.empty() && parser.hasPart()) {
    assemble(parser.takePart());
  }
  if (keys.empty() && ended && pending > 0) {
    // The input ended inside a character: it has no glyph.
    pending = 0;
    keys.push_back(unknownGlyph());
  }
  if (keys.empty()) {
    if (ended) {
      key = Key::end();
      return true;
    }
    return false;
  }
  key = keys.front();
  keys.pop_front();
  return true;
}

void KeyAssembler::assemble(EscapeSequenceParser::Part part) {
  const std::uint8_t byte = part.byte;
  const bool continuation = !part.sequence && byte >= 0x80 && byte <= 0xBF;
  if (pending > 0 && !continuation) {
    // A character cut short has no glyph; what cut it is a key of its own.
    pending = 0;
    keys.push_back(unknownGlyph());
  }
  if (part.sequence) {
    keys.push_back(Key::special());
    return;
  }
  if (byte < 0x20 || byte == kDelete) {
    keys.push_back(Key::control(byte));
    return;
  }
  if (byte < 0x80) {
    keys.push_back(Key::text(byte));
    return;
  }
  if (!utf8) {
    keys.push_back(unknownGlyph());
    return;
  }
  if (continuation) {
    if (pending == 0) {
      keys.push_back(unknownGlyph());
      return;
    }
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
    if (--pending == 0) {
      keys.push_back(Key::text(codeForCodePoint(codePoint), true));
    }
    return;
  }
  const int count = continuationCount(byte);
  if (count < 0) {
    keys.push_back(unknownGlyph());
    return;
  }
  pending = count;
  codePoint = byte & (0x3Fu >> count);
}

}  // namespace heliotab::console
