// Input that is not a raw terminal (a pipe, a file, a terminal left in its own line mode): its
// bytes become keys through the key assembler, as typed bytes do, and the keys go through the
// same keyboard input and line editor. A line is taken up to "\n", "\r" is dropped (unless the
// keys make it Enter, as typed at a terminal in its own line mode, where a line feed right after
// it belongs to the same line end), Ctrl-Z ends the line, and Ctrl-D and Ctrl-C are ordinary
// bytes. From a pipe or a file a key test and a key wait alike take the next key, so that every
// run with piped answers is the same, and time plays no part: an ESC is a key of its own when
// what follows cannot continue it. Typed at a terminal in its own line mode, a key arrives only
// with its line: a key test finds none until a line is there, and a key is the first character
// of a whole line.
#pragma once

#include "console/byte_source.hpp"
#include "console/key_assembler.hpp"
#include "console/key_source.hpp"
#include "console/keyboard_input.hpp"
#include "console/line_editor.hpp"

namespace heliotab::console {

// The keys of a byte stream. Nobody types at a pipe or a file, so no bell is rung there.
class StreamKeys : public KeySource {
 public:
  StreamKeys(ByteSource& bytes, bool utf8) : bytes(bytes), assembler(utf8) {}
  bool takeKey(Key& key) override;
  Wake wait(int, bool) override { return Wake::kKeysMayHaveCome; }
  bool lineWaiting() override { return bytes.ready(); }

 private:
  ByteSource& bytes;
  KeyAssembler assembler;
};

// Holds the stream's keys for the keyboard input built on them.
struct StreamKeysHolder {
  StreamKeysHolder(ByteSource& source, bool utf8) : streamKeys(source, utf8) {}
  StreamKeys streamKeys;
};

class StreamInput : private StreamKeysHolder, public KeyboardInput {
 public:
  // Bytes of 0x80 and above are UTF-8 when `utf8`, as typed ones are.
  explicit StreamInput(ByteSource& source, EditKeys keys = {}, KeyWait keyWait = KeyWait::kNextKey,
                       bool utf8 = false)
      : StreamKeysHolder(source, utf8),
        KeyboardInput(streamKeys, nullptr, InputRules{keys, false, keyWait}) {}
};

}  // namespace heliotab::console
