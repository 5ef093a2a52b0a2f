// Input that is not a raw terminal (a pipe, a file, a terminal left in its own line mode).
// A line is taken up to "\n", "\r" is dropped, Ctrl-Z ends the line, and the bytes go through the
// line editor as if typed (^H and DEL erase, ^U kills the line, ^W erases a word). A key test and
// a key wait alike take the next byte, so that every run with piped answers is the same.
#pragma once

#include "console/byte_source.hpp"
#include "console/input.hpp"
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"

namespace heliotab::console {

class StreamInput : public Input {
 public:
  explicit StreamInput(ByteSource& source, EditKeys keys = {}) : source(source), keys(keys) {}
  int pollKey(Screen& screen) override;
  int waitKey(Screen& screen) override { return pollKey(screen); }
  int readLine(Screen& screen, LineStore& store) override;

 private:
  int nextByte();

  ByteSource& source;
  EditKeys keys;
  // Keys already decoded but not yet taken; a line read takes their characters first.
  KeyDecoder decoder;
};

}  // namespace heliotab::console
