// Input that is not a raw terminal (a pipe, a file, a terminal left in its own line mode).
// A line is taken up to "\n", "\r" is dropped, Ctrl-Z ends the line, and the bytes go through the
// line editor as if typed (^H and DEL erase, ^U kills the line, ^W erases a word). From a pipe or
// a file a key test and a key wait alike take the next byte, so that every run with piped answers
// is the same. Typed at a terminal in its own line mode, a key arrives only with its line: a key
// test finds none until a line is there, and a key is the first character of a whole line.
#pragma once

#include "console/byte_source.hpp"
#include "console/input.hpp"
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"

namespace heliotab::console {

enum class KeyWait { kNextByte, kWholeLine };

class StreamInput : public Input {
 public:
  explicit StreamInput(ByteSource& source, EditKeys keys = {}, KeyWait keyWait = KeyWait::kNextByte)
      : source(source), keys(keys), keyWait(keyWait) {}
  int pollKey(Screen& screen) override;
  int waitKey(Screen& screen) override;
  int readLine(Screen& screen, LineStore& store) override;

 private:
  int nextByte();
  int nextKey();
  // The first character of the next line, the rest of that line dropped.
  int lineKey();

  ByteSource& source;
  EditKeys keys;
  KeyWait keyWait;
  // Keys already decoded but not yet taken; a line read takes their characters first.
  KeyDecoder decoder;
};

}  // namespace heliotab::console
