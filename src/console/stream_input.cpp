// Line and key reading from a byte stream.
#include "console/stream_input.hpp"

namespace heliotab::console {

void echoLine(Screen& screen, const char* text, int length) {
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    if (c == '\t') {
      screen.writeText("\t");
    } else {
      screen.putChar(static_cast<std::uint8_t>(c));
    }
  }
  screen.writeText("\n");
}

int StreamInput::nextByte() {
  while (decoder.hasKey()) {
    const int key = decoder.takeKey();
    if (key < kSpecialKey) {
      return key;
    }
  }
  return source.next();
}

int StreamInput::pollKey(Screen&) {
  while (!decoder.hasKey()) {
    const int b = source.next();
    if (b < 0) {
      if (!decoder.inSequence()) {
        return kEndOfInput;
      }
      decoder.endOfInput();
      break;
    }
    decoder.feed(static_cast<std::uint8_t>(b));
  }
  return decoder.takeKey();
}

int StreamInput::readLine(Screen& screen, LineStore& store) {
  int length = 0;
  int b = nextByte();
  if (b < 0 || b == kCtrlZ) {
    store[0] = '\0';
    return kEndOfInput;
  }
  for (; b >= 0 && b != '\n' && b != kCtrlZ; b = nextByte()) {
    if (b != '\r' && length < kMaxLineLength) {
      store[length++] = static_cast<char>(b);
    }
  }
  store[length] = '\0';
  echoLine(screen, store.data(), length);
  return length;
}

}  // namespace heliotab::console
