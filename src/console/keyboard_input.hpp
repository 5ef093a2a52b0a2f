// The keyboard as the program reads it, on every back end: a key test takes only what has come,
// a key wait blocks until a key comes, a line goes key by key through the line editor that
// echoes into the screen model, and a pause keeps what is typed meanwhile for later. Whatever
// comes at once (a paste, type-ahead) is edited in full and then presented once; the screen is
// presented again when the back end asks for a repaint. Where Ctrl-C is the break, it ends the
// run at every wait. Where Enter is a key of its own (a raw terminal's carriage return), a line
// feed right after it is part of the same line end, so that pasted CR LF lines are one line each,
// as they are from a pipe.
#pragma once

#include <chrono>
#include <deque>

#include "console/display.hpp"
#include "console/input.hpp"
#include "console/key_source.hpp"
#include "console/line_editor.hpp"

namespace heliotab::console {

// The status of a run ended by Ctrl-C, as a shell reports a death by SIGINT.
inline constexpr int kBreakStatus = 130;

// How a key wait takes its key: the next key, or, at a terminal in its own line mode where a key
// arrives only with its Enter, the first key of a whole line, the rest of it dropped (so that
// the Enter does not answer the next question).
enum class KeyWait { kNextKey, kWholeLine };

// What differs between a raw terminal, a terminal in its own line mode and a pipe or a file.
struct InputRules {
  EditKeys keys;
  // Ctrl-C is the break (a raw terminal); elsewhere it is an ordinary byte.
  bool ctrlCBreaks = false;
  KeyWait keyWait = KeyWait::kNextKey;
};

class KeyboardInput : public Input {
 public:
  // `display` (null for none) presents the screen between batches of typed keys and when the
  // source asks for a repaint.
  KeyboardInput(KeySource& source, Display* display, InputRules rules)
      : source(source), display(display), rules(rules) {}

  Key pollKey(Screen& screen) override;
  Key waitKey(Screen& screen) override;
  int readLine(Screen& screen, LineStore& store) override;

  // Sleeps until `end`, taking what is typed meanwhile for later reads. Throws the break when a
  // Ctrl-C has been typed.
  void pauseUntil(std::chrono::steady_clock::time_point end);

 private:
  // The next key that has come, held or from the source; false when none has.
  bool take(Key& key);
  bool takeOne(Key& key);
  // The next key, waiting for one when `wait`; kNone when none came.
  Key nextKey(Screen* screen, bool wait);
  // The key as a key test or a key wait gives it: the break ends the run, a NUL is no key.
  Key delivered(Screen& screen, const Key& key);
  Key lineKey(Screen& screen);
  bool isBreak(const Key& key) const;
  // The line's Enter key, where the rules name one.
  bool isEnter(const Key& key) const;
  void ringIfRefused(LineEditor& editor);

  KeySource& source;
  Display* display;
  InputRules rules;
  // Keys typed during a pause, taken before the source's.
  std::deque<Key> held;
  // The last key taken was Enter: a line feed that comes next belongs to its line end.
  bool afterEnter = false;
};

}  // namespace heliotab::console
