// Line and key reading from a byte stream.
#include "console/stream_input.hpp"

namespace heliotab::console {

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
  if (keyWait == KeyWait::kWholeLine) {
    return source.ready() ? lineKey() : kNoKey;
  }
  return nextKey();
}

int StreamInput::waitKey(Screen&) {
  return keyWait == KeyWait::kWholeLine ? lineKey() : nextKey();
}

int StreamInput::lineKey() {
  const int key = nextByte();
  for (int b = key; b >= 0 && b != '\n';) {
    b = nextByte();
  }
  return key < 0 ? kEndOfInput : key;
}

int StreamInput::nextKey() {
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
  int b = nextByte();
  if (b < 0 || b == kCtrlZ) {
    store[0] = '\0';
    return kEndOfInput;
  }
  LineEditor editor(screen, store, keys);
  for (; b >= 0 && b != '\n' && b != kCtrlZ; b = nextByte()) {
    if (b != '\r') {
      editor.type(static_cast<std::uint8_t>(b));
    }
  }
  // Nobody is typing at a pipe or a file: the rest of an overlong line is dropped without a bell.
  editor.takeBell();
  return editor.finish();
}

}  // namespace heliotab::console
