// Key tests, key waits, lines and pauses over a key source.
#include "console/keyboard_input.hpp"

#include <csignal>

#include "console/program_exit.hpp"

namespace heliotab::console {
namespace {

[[noreturn]] void breakProgram(Screen& screen) {
  screen.writeText("^C");
  throw ProgramExit{kBreakStatus, SIGINT};
}

// What a key does to the screen or the line: nothing for none, and nothing for a key without a
// character, which a line passes over.
bool changes(const Key& key) {
  return key.kind == Key::Kind::kControl || key.kind == Key::Kind::kText;
}

}  // namespace

bool KeyboardInput::takeOne(Key& key) {
  if (!held.empty()) {
    key = held.front();
    held.pop_front();
    return true;
  }
  return source.takeKey(key);
}

bool KeyboardInput::take(Key& key) {
  for (;;) {
    if (!takeOne(key)) {
      return false;
    }
    const bool lineFeed = key.is('\n');
    const bool followsEnter = afterEnter;
    afterEnter = isEnter(key);
    // Enter and a line feed right after it (a pasted CR LF line end) are one line end.
    if (!(followsEnter && lineFeed)) {
      return true;
    }
  }
}

Key KeyboardInput::nextKey(Screen* screen, bool wait) {
  for (;;) {
    Key key;
    if (take(key)) {
      return key;
    }
    const bool repaints = screen != nullptr && display != nullptr;
    if (source.wait(wait ? -1 : 0, repaints) == KeySource::Wake::kRepaint && repaints) {
      display->present(*screen);
    }
    if (!wait) {
      // A key test with no time to wait still finds what has arrived by now.
      return take(key) ? key : Key{};
    }
  }
}

bool KeyboardInput::isEnter(const Key& key) const {
  return rules.keys.enter != kKeyOff && key.kind == Key::Kind::kControl &&
         key.code == rules.keys.enter;
}

bool KeyboardInput::isBreak(const Key& key) const {
  return rules.ctrlCBreaks && key.kind == Key::Kind::kControl && key.code == kCtrlC;
}

Key KeyboardInput::delivered(Screen& screen, const Key& key) {
  if (isBreak(key)) {
    breakProgram(screen);
  }
  // A NUL is no key, as at a key test.
  return key.is(0) ? Key::none() : key;
}

Key KeyboardInput::pollKey(Screen& screen) {
  if (rules.keyWait == KeyWait::kWholeLine) {
    return source.lineWaiting() ? lineKey(screen) : Key::none();
  }
  return delivered(screen, nextKey(&screen, false));
}

Key KeyboardInput::waitKey(Screen& screen) {
  if (rules.keyWait == KeyWait::kWholeLine) {
    return lineKey(screen);
  }
  for (;;) {
    // A NUL gives no key, as at a key test: the wait goes on.
    const Key key = delivered(screen, nextKey(&screen, true));
    if (key.kind != Key::Kind::kNone) {
      return key;
    }
  }
}

Key KeyboardInput::lineKey(Screen& screen) {
  const Key first = nextKey(&screen, true);
  for (Key key = first; key.kind != Key::Kind::kEnd && !key.is('\n') && !isEnter(key);) {
    key = nextKey(&screen, true);
  }
  return delivered(screen, first);
}

int KeyboardInput::readLine(Screen& screen, LineStore& store) {
  LineEditor editor(screen, store, rules.keys);
  // The line has changed since it was last presented.
  bool edited = false;
  for (;;) {
    Key key;
    if (!take(key)) {
      // Everything that came so far is edited in: show it, then block until a key comes (or a
      // repaint is asked for).
      if (edited && display != nullptr) {
        display->present(screen);
      }
      edited = false;
      ringIfRefused(editor);
      key = nextKey(&screen, true);
    }
    if (isBreak(key)) {
      breakProgram(screen);
    }
    switch (editor.feed(key)) {
      case LineEdit::kEditing:
        edited = edited || changes(key);
        break;
      case LineEdit::kLineEnded:
        // A full line ended in the same batch as the refused characters still gets its bell.
        ringIfRefused(editor);
        return editor.length();
      case LineEdit::kInputEnded:
        return kEndOfInput;
    }
  }
}

void KeyboardInput::ringIfRefused(LineEditor& editor) {
  if (editor.takeBell()) {
    source.ringBell();
  }
}

void KeyboardInput::pauseUntil(std::chrono::steady_clock::time_point end) {
  using namespace std::chrono;
  for (;;) {
    Key key;
    while (source.takeKey(key) && key.kind != Key::Kind::kEnd) {
      if (isBreak(key)) {
        throw ProgramExit{kBreakStatus, SIGINT};
      }
      held.push_back(key);
    }
    const auto left = duration_cast<microseconds>(end - steady_clock::now()).count();
    if (left <= 0) {
      return;
    }
    source.wait(static_cast<int>((left + 999) / 1000), false);
  }
}

}  // namespace heliotab::console
