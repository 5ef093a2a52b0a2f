// Raw bytes from the terminal, with poll() for the waits.
#include "platform/posix/terminal_input.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "console/output.hpp"

namespace heliotab::posix {
std::int64_t steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

console::EditKeys terminalEditKeys(int fd) {
  termios modes{};
  if (fd < 0 || ::tcgetattr(fd, &modes) != 0) {
    console::EditKeys usual;
    usual.endOfFile = console::kCtrlD;
    return usual;
  }
  // The session's raw mode leaves these characters as they were, though it stops the terminal
  // from acting on them: the editor does their work instead.
  console::EditKeys keys;
  keys.erase = modes.c_cc[VERASE];
  keys.kill = modes.c_cc[VKILL];
  keys.wordErase = modes.c_cc[VWERASE];
  keys.endOfFile = modes.c_cc[VEOF];
  return keys;
}

console::InputRules rawTerminalRules(int inFd) {
  console::InputRules rules;
  rules.keys = terminalEditKeys(inFd);
  // Raw mode keeps Enter's carriage return as it is.
  rules.keys.enter = '\r';
  rules.ctrlCBreaks = true;
  return rules;
}

bool TerminalKeys::takeKey(console::Key& key) {
  assembler.elapsed(now());
  return assembler.take(key);
}

console::KeySource::Wake TerminalKeys::wait(int timeoutMs, bool repaints) {
  if (ended) {
    // A closed input stays readable: sleep instead of watching it.
    ::poll(nullptr, 0, std::max(0, timeoutMs));
    return Wake::kKeysMayHaveCome;
  }
  // An unfinished escape sequence is complete after its wait, whether or not more comes.
  if (const int due = assembler.msUntilComplete(now()); due >= 0) {
    timeoutMs = timeoutMs < 0 ? due : std::min(timeoutMs, due);
  }
  pollfd fds[2] = {{inFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  const nfds_t count = repaints && wakeFd >= 0 ? 2 : 1;
  if (::poll(fds, count, std::max(-1, timeoutMs)) <= 0) {
    // Nothing came, or a signal came: a handler's request is seen on the next pass.
    return Wake::kKeysMayHaveCome;
  }
  if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    readAvailable(fds[0].revents);
  }
  if (count == 2 && (fds[1].revents & POLLIN) != 0) {
    drainWake();
    return Wake::kRepaint;
  }
  return Wake::kKeysMayHaveCome;
}

void TerminalKeys::readAvailable(short events) {
  unsigned char bytes[256];
  const ssize_t n = ::read(inFd, bytes, sizeof bytes);
  if (n > 0) {
    const std::int64_t t = now();
    for (ssize_t i = 0; i < n; ++i) {
      assembler.feed(bytes[i], t);
    }
  } else if (n == 0 ? (events & (POLLHUP | POLLERR)) != 0 : errno != EINTR && errno != EAGAIN) {
    // The terminal hung up, or the input side was closed.
    ended = true;
    assembler.endOfInput();
  }
}

void TerminalKeys::drainWake() {
  char bytes[64];
  while (::read(wakeFd, bytes, sizeof bytes) > 0) {
  }
}

void TerminalKeys::ringBell() {
  console::writeAll(outFd, "\a");
}

}  // namespace heliotab::posix
