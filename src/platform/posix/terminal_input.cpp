// Raw key reading, UTF-8 assembly and feeding the line editor.
#include "platform/posix/terminal_input.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "console/cp437.hpp"
#include "console/output.hpp"
#include "console/program_exit.hpp"

namespace heliotab::posix {
namespace {

constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kUnknownGlyph = '?';
// A wait for a key that ends only with a key.
constexpr int kNoLimit = -1;

[[noreturn]] void breakProgram(console::Screen& screen) {
  screen.writeText("^C");
  throw console::ProgramExit{kBreakStatus, SIGINT};
}

// How many continuation bytes follow a UTF-8 lead byte, or -1 when it leads nothing.
int continuationCount(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return 3;
  }
  return -1;
}

}  // namespace

std::int64_t steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

console::EditKeys terminalEditKeys(int fd) {
  termios modes{};
  if (fd < 0 || ::tcgetattr(fd, &modes) != 0) {
    return console::EditKeys{};
  }
  // The session's raw mode leaves these characters as they were, though it stops the terminal
  // from acting on them: the editor does their work instead.
  return console::EditKeys{modes.c_cc[VERASE], modes.c_cc[VKILL], modes.c_cc[VWERASE]};
}

int TerminalInput::pollKey(console::Screen& screen) {
  // One look at what has arrived, without waiting for more.
  return keyCode(screen, nextKey(screen, 0));
}

int TerminalInput::waitKey(console::Screen& screen) {
  for (;;) {
    // A NUL gives no key, as at a key test: the wait goes on.
    const int key = keyCode(screen, nextKey(screen, kNoLimit));
    if (key != console::kNoKey) {
      return key;
    }
  }
}

int TerminalInput::keyCode(console::Screen& screen, const Key& key) {
  switch (key.kind) {
    case Key::Kind::kNone:
      return console::kNoKey;
    case Key::Kind::kEnd:
      return console::kEndOfInput;
    case Key::Kind::kSpecial:
      return console::kSpecialKey;
    case Key::Kind::kControl:
      if (key.code == console::kCtrlC) {
        breakProgram(screen);
      }
      return key.code;
    case Key::Kind::kText:
      return key.code;
  }
  return console::kNoKey;
}

int TerminalInput::readLine(console::Screen& screen, console::LineStore& store) {
  console::LineEditor editor(screen, store, keys);
  // The line has changed since it was last presented.
  bool edited = false;
  const auto endLine = [&] {
    // A full line ended in the same batch as the refused characters still gets its bell.
    ringIfRefused(editor);
    return editor.finish();
  };
  const auto endOfInput = [&] {
    if (editor.length() > 0) {
      return endLine();
    }
    store[0] = '\0';
    return console::kEndOfInput;
  };
  for (;;) {
    Key key;
    if (!takeReady(key)) {
      // Everything read so far is edited in: show it, then block until a key comes (or a
      // signal asks for a repaint).
      if (edited) {
        display.present(screen);
        edited = false;
      }
      ringIfRefused(editor);
      key = nextKey(screen, kNoLimit);
    }
    switch (key.kind) {
      case Key::Kind::kNone:
      case Key::Kind::kSpecial:
        continue;
      case Key::Kind::kEnd:
        return endOfInput();
      case Key::Kind::kControl:
        if (key.code == console::kCtrlC) {
          breakProgram(screen);
        }
        if (key.code == '\r' || key.code == '\n') {
          return endLine();
        }
        if (key.code == console::kCtrlZ || key.code == console::kCtrlD) {
          return endOfInput();
        }
        if (key.code == 0) {
          // A NUL would cut the stored line short.
          continue;
        }
        editor.type(key.code);
        break;
      case Key::Kind::kText:
        if (key.glyph) {
          editor.insertGlyph(key.code);
        } else {
          editor.type(key.code);
        }
        break;
    }
    edited = true;
  }
}

void TerminalInput::ringIfRefused(console::LineEditor& editor) {
  if (editor.takeBell()) {
    console::writeAll(outFd, "\a");
  }
}

void TerminalInput::pauseUntil(std::chrono::steady_clock::time_point end) {
  using namespace std::chrono;
  for (;;) {
    if (breakTyped) {
      throw console::ProgramExit{kBreakStatus, SIGINT};
    }
    const auto left = duration_cast<microseconds>(end - steady_clock::now()).count();
    if (left <= 0) {
      return;
    }
    waitForBytes(nullptr, static_cast<int>((left + 999) / 1000));
  }
}

TerminalInput::Key TerminalInput::nextKey(console::Screen& screen, int passMs) {
  const std::int64_t start = now();
  bool looked = false;
  for (;;) {
    Key key;
    if (takeReady(key)) {
      return key;
    }
    if (ended) {
      return Key{Key::Kind::kEnd};
    }
    const std::int64_t t = now();
    const std::int64_t sinceByte = t - lastByte;
    if (decoder.inSequence() && sinceByte >= console::kLoneEscapeMs) {
      decoder.elapsed(static_cast<int>(sinceByte));
      continue;
    }
    // A limited wait looks at the terminal at least once, so that a key test with no time to
    // wait still finds what has arrived.
    if (passMs != kNoLimit && looked && t - start >= passMs) {
      return Key{Key::Kind::kNone};
    }
    std::int64_t timeout =
        passMs == kNoLimit ? -1 : std::max<std::int64_t>(0, passMs - (t - start));
    if (decoder.inSequence()) {
      const std::int64_t escapeLeft = console::kLoneEscapeMs - sinceByte;
      timeout = timeout < 0 ? escapeLeft : std::min(timeout, escapeLeft);
    }
    waitForBytes(&screen, static_cast<int>(timeout));
    looked = true;
  }
}

bool TerminalInput::takeReady(Key& key) {
  if (ended && decoder.inSequence()) {
    decoder.endOfInput();
  }
  while (ready.empty() && decoder.hasKey()) {
    assemble(decoder.takeKey());
  }
  if (ready.empty() && ended && utf8Pending > 0) {
    utf8Pending = 0;
    ready.push_back(Key{Key::Kind::kText, kUnknownGlyph, true});
  }
  if (ready.empty()) {
    return false;
  }
  key = ready.front();
  ready.pop_front();
  return true;
}

void TerminalInput::assemble(int decoded) {
  const bool continuation = decoded >= 0x80 && decoded <= 0xBF;
  if (utf8Pending > 0 && !continuation) {
    // A character cut short has no glyph; what cut it is a key of its own.
    utf8Pending = 0;
    ready.push_back(Key{Key::Kind::kText, kUnknownGlyph, true});
  }
  if (decoded == console::kSpecialKey) {
    ready.push_back(Key{Key::Kind::kSpecial});
    return;
  }
  const auto byte = static_cast<std::uint8_t>(decoded);
  if (byte < 0x20 || byte == kDelete) {
    ready.push_back(Key{Key::Kind::kControl, byte});
    return;
  }
  if (byte < 0x80) {
    ready.push_back(Key{Key::Kind::kText, byte});
    return;
  }
  if (!utf8) {
    ready.push_back(Key{Key::Kind::kText, kUnknownGlyph, true});
    return;
  }
  if (continuation) {
    if (utf8Pending == 0) {
      ready.push_back(Key{Key::Kind::kText, kUnknownGlyph, true});
      return;
    }
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
    if (--utf8Pending == 0) {
      ready.push_back(Key{Key::Kind::kText, console::codeForCodePoint(codePoint), true});
    }
    return;
  }
  const int count = continuationCount(byte);
  if (count < 0) {
    ready.push_back(Key{Key::Kind::kText, kUnknownGlyph, true});
    return;
  }
  utf8Pending = count;
  codePoint = byte & (0x3Fu >> count);
}

void TerminalInput::waitForBytes(console::Screen* screen, int timeoutMs) {
  if (ended) {
    // A closed input stays readable: sleep instead of watching it.
    ::poll(nullptr, 0, std::max(0, timeoutMs));
    return;
  }
  pollfd fds[2] = {{inFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const nfds_t count = screen != nullptr && wakeFd >= 0 ? 2 : 1;
  if (::poll(fds, count, std::max(-1, timeoutMs)) <= 0) {
    // Nothing came, or a signal came: a handler's request is seen on the next pass.
    return;
  }
  if (count == 2 && (fds[1].revents & POLLIN) != 0) {
    drainWake();
    display.present(*screen);
  }
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    readAvailable(fds[0].revents);
  }
}

void TerminalInput::readAvailable(short events) {
  unsigned char bytes[256];
  const ssize_t n = ::read(inFd, bytes, sizeof bytes);
  if (n > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      decoder.feed(bytes[i]);
      if (bytes[i] == console::kCtrlC) {
        breakTyped = true;
      }
    }
    lastByte = now();
  } else if (n == 0 ? (events & (POLLHUP | POLLERR)) != 0 : errno != EINTR && errno != EAGAIN) {
    // The terminal hung up, or the input side was closed.
    ended = true;
  }
}

void TerminalInput::drainWake() {
  char bytes[64];
  while (::read(wakeFd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace heliotab::posix
