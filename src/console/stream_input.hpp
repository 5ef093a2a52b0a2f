// Input that is not a raw terminal (a pipe, a file, a terminal left in its own line mode).
// A line is taken up to "\n", "\r" is dropped, Ctrl-Z ends the line, and the line is echoed into
// the screen as if typed. A key wait does not poll: it takes the next byte, so that every run
// with piped answers is the same.
#pragma once

#include "console/byte_source.hpp"
#include "console/input.hpp"
#include "console/key_decoder.hpp"

namespace heliotab::console {

class StreamInput : public Input {
 public:
  explicit StreamInput(ByteSource& source) : source(source) {}
  int pollKey(Screen& screen) override;
  int readLine(Screen& screen, LineStore& store) override;

 private:
  int nextByte();

  ByteSource& source;
  // Keys already decoded but not yet taken; a line read takes their characters first.
  KeyDecoder decoder;
};

// Writes a typed line and its line end into the screen as the console's echo does: control
// codes other than the tab show as their glyphs.
void echoLine(Screen& screen, const char* text, int length);

}  // namespace heliotab::console
