// Where the keyboard's keys come from: the one thing a platform's input back end supplies. A
// back end gives keys (put together from bytes by a key assembler, or mapped from a console's
// key records) and waits for them; what the keys do at a key test, a key wait, a line or a
// pause is the keyboard input's, the same on every back end.
#pragma once

#include "console/key_assembler.hpp"

namespace heliotab::console {

class KeySource {
 public:
  enum class Wake { kKeysMayHaveCome, kRepaint };

  virtual ~KeySource() = default;
  // The next of the keys that have come, without waiting for more; false when none has. After
  // the end of input it gives kEnd every time. A pipe or a file has all its keys already: a read
  // of it may block, but never on somebody typing.
  virtual bool takeKey(Key& key) = 0;
  // Waits until a key may have come or `timeoutMs` has passed (0: a look only; -1: no limit).
  // With `repaints`, a request to draw the screen again (a resize, a return from a stop) ends the
  // wait too, as kRepaint. A source without waits returns at once.
  virtual Wake wait(int timeoutMs, bool repaints) = 0;
  // True when a whole line has come, so that a key test at a terminal in its own line mode finds
  // one only then.
  virtual bool lineWaiting() { return true; }
  // A character was refused because the line was full: the bell, where somebody is typing.
  virtual void ringBell() {}
};

}  // namespace heliotab::console
