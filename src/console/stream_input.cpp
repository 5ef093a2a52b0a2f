// A byte stream's keys.
#include "console/stream_input.hpp"

namespace heliotab::console {

bool StreamKeys::takeKey(Key& key) {
  while (!assembler.take(key)) {
    const int b = bytes.next();
    if (b < 0) {
      assembler.endOfInput();
    } else {
      // Time plays no part in a stream: every byte comes at the same moment.
      assembler.feed(static_cast<std::uint8_t>(b), 0);
    }
  }
  return true;
}

}  // namespace heliotab::console
