// The terminal's modes, the precomputed restore bytes and the signal handlers. Everything a
// handler touches lives in one static record: lock-free atomics, plain descriptors and two
// copies of the restore bytes, of which the main flow rewrites only the one a handler does not
// read.
#include "platform/posix/terminal_session.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "console/output.hpp"
#include "console/terminal_kinds.hpp"

namespace heliotab::posix {
namespace {

// Many terminals start at 80x24; a size the terminal cannot tell is taken as that.
constexpr console::TerminalSize kAssumedSize{24, 80};

// Every signal whose default action ends the process, besides those of a fault: each one
// restores the terminal first. SIGPIPE is here too: ignored by the shell it stays ignored and a
// broken output ends the run by its write error.
constexpr std::array kNamedEndingSignals = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGINT,  SIGUSR1,   SIGUSR2,
    SIGALRM,   SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPOLL
    SIGPOLL,
#endif
};
// The faults: they may come from a stack overflow, and are never left ignored.
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// The named ending signals and the realtime ones, SIGRTMIN to SIGRTMAX, which end the process by
// default too. The realtime range is known only when the program runs (the C library keeps a few
// for itself), so the list is made once, before any handler is installed.
class EndingSignals {
 public:
  EndingSignals() {
    for (int s : kNamedEndingSignals) {
      add(s);
    }
#if defined(SIGRTMIN) && defined(SIGRTMAX)
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
      add(s);
    }
#endif
  }
  const int* begin() const {
    return numbers.data();
  }
  const int* end() const {
    return numbers.data() + count;
  }

 private:
  void add(int s) {
    if (s > 0 && s < NSIG && count < numbers.size()) {
      numbers[count++] = s;
    }
  }
  std::array<int, NSIG> numbers{};
  std::size_t count = 0;
};

const EndingSignals& endingSignals() {
  static const EndingSignals list;
  return list;
}

struct SessionState {
  std::atomic<bool> held{false};
  std::atomic<bool> resized{false};
  std::atomic<bool> continued{false};
  bool owned = false;
  int inFd = -1;
  int outFd = -1;
  // What the terminal is sent on taking it, and the capabilities that say what it is sent on
  // giving it back.
  std::string enterBytes;
  console::TerminalCapabilities kind{};
  // The input terminal's modes, when its keys are read raw.
  termios saved{};
  // The output terminal's modes, when it is not the input terminal: only its output
  // processing is turned off, so that a line feed the frame writer sends goes straight down.
  bool outModesOwn = false;
  termios savedOut{};
  // The frames set the tab stops, which the restore sets back to every eighth column; false
  // again once the last frame has set them back.
  bool tabStops = false;
  // The keys are read in the terminal's own line mode: no bytes are sent on taking and giving
  // it back, and a return from a stop takes its line ends again at once.
  bool lineMode = false;
  // The restore bytes. A frame that moves the leave row rewrites them, so they are written
  // into the copy not in use and then published by its number: a handler reads whole bytes
  // whenever it comes, and the frame is not held up by blocking the signals meanwhile.
  struct RestoreText {
    std::array<char, 1536> bytes{};
    std::size_t length = 0;
  };
  std::array<RestoreText, 2> restores{};
  std::atomic<int> published{0};
  console::TerminalSize size = kAssumedSize;
  // The terminal row where the shell goes on; -1 before anything is drawn.
  int leaveRow = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  // The process's own group, which only the process itself could change: it never does.
  pid_t processGroup = 0;
  struct sigaction previous[NSIG] {};
  std::terminate_handler previousTerminate = nullptr;
  stack_t previousAltStack{};
};

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

SessionState state;

// A fatal signal from a stack overflow needs a stack of its own to run the restore on.
alignas(16) char alternateStack[64 * 1024];

void wake() noexcept {
  if (state.wakeWrite >= 0) {
    const char byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t ignored = ::write(state.wakeWrite, &byte, 1);
  }
}

void drainWake() noexcept {
  char bytes[64];
  while (state.wakeRead >= 0 && ::read(state.wakeRead, bytes, sizeof bytes) > 0) {
  }
}

// Gives the terminals their saved modes back. SIGTTOU is blocked meanwhile so that a process
// ending in the background is not stopped on its way out.
bool restoreModes() noexcept {
  sigset_t ttou;
  sigset_t old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);
  bool done = true;
  if (state.inFd >= 0) {
    done = ::tcsetattr(state.inFd, TCSANOW, &state.saved) == 0;
  }
  if (state.outModesOwn) {
    done = ::tcsetattr(state.outFd, TCSANOW, &state.savedOut) == 0 && done;
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  return done;
}

// True when both descriptors lead to the same terminal device.
bool sameTerminal(int a, int b) {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

// Blocks every signal the session handles while the main flow changes what a handler reads.
class HandledSignalsBlocked {
 public:
  HandledSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : endingSignals()) {
      sigaddset(&set, s);
    }
    for (int s : kFatalSignals) {
      sigaddset(&set, s);
    }
    for (int s : {SIGTSTP, SIGCONT, SIGWINCH}) {
      sigaddset(&set, s);
    }
    sigprocmask(SIG_BLOCK, &set, &old);
  }
  ~HandledSignalsBlocked() { sigprocmask(SIG_SETMASK, &old, nullptr); }
  HandledSignalsBlocked(const HandledSignalsBlocked&) = delete;
  HandledSignalsBlocked& operator=(const HandledSignalsBlocked&) = delete;

 private:
  sigset_t old;
};

// Prepares the restore bytes: the modes given back, then the cursor at the start of the leave
// row. Only where that row is past the terminal's bottom does a line feed scroll, so that the
// last screen stays whole wherever it can.
void prepareRestore(console::TerminalSize size, int leaveRow) {
  // The tab stops go first: setting them moves the cursor, which the leave bytes then place.
  // Before anything is drawn no stop has been changed, and the cursor stays where it is.
  std::string bytes =
      state.tabStops && leaveRow >= 0 ? console::tabStopsGivenBack(size.columns) : std::string();
  if (!state.lineMode) {
    bytes += console::leaveBytes(state.kind, size, leaveRow);
  }
  const int next = 1 - state.published.load();
  SessionState::RestoreText& text = state.restores[next];
  // The tab stops of up to 1024 columns, 20 bytes of modes and a cursor move to a row of at most
  // 5 digits.
  assert(bytes.size() <= text.bytes.size());
  std::memcpy(text.bytes.data(), bytes.data(), bytes.size());
  text.length = bytes.size();
  state.published.store(next);
  state.size = size;
  state.leaveRow = leaveRow;
}

// Measures the window and prepares the restore bytes for that size.
void measure() {
  winsize ws{};
  console::TerminalSize size = kAssumedSize;
  if (::ioctl(state.outFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    size = console::TerminalSize{ws.ws_row, ws.ws_col};
  }
  prepareRestore(size, state.leaveRow);
}

bool enterModes() {
  const HandledSignalsBlocked blocked;
  if (state.lineMode) {
    // The terminal's line mode, editing and signals stay; a carriage return is a line end of
    // its own (VEOL), echoed as it is, and a line feed right after it ends the same line.
    termios lines = state.saved;
    lines.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    lines.c_lflag &= ~static_cast<tcflag_t>(ECHOCTL);
    lines.c_cc[VEOL] = '\r';
    if (::tcsetattr(state.inFd, TCSANOW, &lines) != 0) {
      return false;
    }
    state.held = true;
    return true;
  }
  if (state.inFd >= 0) {
    termios raw = state.saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // TCSANOW, not TCSAFLUSH: keys typed early stay queued for the first read. A job started
    // in the background is stopped here by SIGTTOU until it is brought to the foreground, as
    // the shell expects: the shell keeps the modes the terminal has while it runs a foreground
    // job, and must not find ours.
    if (::tcsetattr(state.inFd, TCSANOW, &raw) != 0) {
      return false;
    }
  }
  // With its input piped, the terminal drawn on still turns LF into CR LF unless told not to.
  // Taking its modes stops a background job here as well.
  if (state.outModesOwn) {
    termios drawing = state.savedOut;
    drawing.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (::tcsetattr(state.outFd, TCSANOW, &drawing) != 0) {
      restoreModes();
      return false;
    }
  }
  if (!console::writeAll(state.outFd, state.enterBytes)) {
    restoreModes();
    return false;
  }
  state.held = true;
  return true;
}

bool inForeground() {
  const int fd = state.inFd >= 0 ? state.inFd : state.outFd;
  const pid_t group = ::tcgetpgrp(fd);
  return group < 0 || group == state.processGroup;
}

// In line mode nothing is drawn, so a return from a stop, once in the foreground, takes the
// terminal's line ends again right away (from the background the next SIGCONT does, at `fg`).
void takeLineEndsAgain() noexcept {
  if (state.lineMode && !state.held && state.owned && inForeground()) {
    enterModes();
  }
}

extern "C" void onEndingSignal(int signal) {
  TerminalSession::restore();
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // Blocked while this handler runs: delivered, with the default action, as it returns.
  ::raise(signal);
}

extern "C" void onStop(int) {
  const int savedErrno = errno;
  TerminalSession::restore();
  struct sigaction fallback {};
  struct sigaction mine {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGTSTP, &fallback, &mine);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Here the process has been continued.
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &mine, nullptr);
  state.continued = true;
  takeLineEndsAgain();
  wake();
  errno = savedErrno;
}

extern "C" void onContinue(int) {
  const int savedErrno = errno;
  state.continued = true;
  takeLineEndsAgain();
  wake();
  errno = savedErrno;
}

extern "C" void onResize(int) {
  const int savedErrno = errno;
  state.resized = true;
  wake();
  errno = savedErrno;
}

extern "C" void restoreAtExit() {
  TerminalSession::restore();
}

[[noreturn]] void restoreAtTerminate() {
  TerminalSession::restore();
  if (state.previousTerminate != nullptr) {
    state.previousTerminate();
  }
  std::abort();
}

void install(int signal, void (*handler)(int), bool keepIgnored, int flags = 0) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | flags;
  sigaction(signal, nullptr, &state.previous[signal]);
  if (keepIgnored && state.previous[signal].sa_handler == SIG_IGN) {
    return;
  }
  sigaction(signal, &action, nullptr);
}

void installHandlers() {
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, &state.previousAltStack);
  // A signal the shell set to be ignored (a background job's SIGINT, nohup's SIGHUP) stays so.
  for (int s : endingSignals()) {
    install(s, onEndingSignal, true);
  }
  for (int s : kFatalSignals) {
    install(s, onEndingSignal, false, SA_ONSTACK);
  }
  install(SIGTSTP, onStop, true);
  install(SIGCONT, onContinue, false);
  install(SIGWINCH, onResize, false);
  state.previousTerminate = std::set_terminate(restoreAtTerminate);
  static const bool atExitRegistered = std::atexit(restoreAtExit) == 0;
  (void)atExitRegistered;
}

void uninstallHandlers() {
  for (int s : endingSignals()) {
    sigaction(s, &state.previous[s], nullptr);
  }
  for (int s : kFatalSignals) {
    sigaction(s, &state.previous[s], nullptr);
  }
  for (int s : {SIGTSTP, SIGCONT, SIGWINCH}) {
    sigaction(s, &state.previous[s], nullptr);
  }
  std::set_terminate(state.previousTerminate);
  sigaltstack(&state.previousAltStack, nullptr);
}

bool openWakePipe() {
  int fds[2];
  if (::pipe(fds) != 0) {
    return false;
  }
  for (int fd : fds) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  state.wakeRead = fds[0];
  state.wakeWrite = fds[1];
  return true;
}

void closeWakePipe() {
  for (int* fd : {&state.wakeRead, &state.wakeWrite}) {
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
  }
}

}  // namespace

bool TerminalSession::start() {
  if (state.owned || started || ::isatty(outFd) == 0) {
    return false;
  }
  if (inFd >= 0 && ::tcgetattr(inFd, &state.saved) != 0) {
    return false;
  }
  state.lineMode = reading == Reading::kLineMode;
  if (state.lineMode && (inFd < 0 || ::isatty(inFd) == 0)) {
    return false;
  }
  state.outModesOwn = !state.lineMode && (inFd < 0 || !sameTerminal(inFd, outFd));
  if (state.outModesOwn && ::tcgetattr(outFd, &state.savedOut) != 0) {
    return false;
  }
  if (!openWakePipe()) {
    return false;
  }
  state.inFd = inFd;
  state.outFd = outFd;
  state.enterBytes = state.lineMode ? std::string() : console::enterSequence(kind);
  state.kind = kind;
  state.tabStops = tabStops;
  state.resized = false;
  state.continued = false;
  state.leaveRow = -1;
  state.processGroup = ::getpgrp();
  measure();
  installHandlers();
  if (!enterModes()) {
    uninstallHandlers();
    closeWakePipe();
    return false;
  }
  state.owned = true;
  started = true;
  return true;
}

TerminalSession::~TerminalSession() {
  if (!started) {
    return;
  }
  restore();
  uninstallHandlers();
  closeWakePipe();
  state.owned = false;
}

void TerminalSession::restore() noexcept {
  if (!state.held.exchange(false)) {
    return;
  }
  const int savedErrno = errno;
  const SessionState::RestoreText& text = state.restores[state.published.load()];
  console::writeAll(state.outFd, std::string_view(text.bytes.data(), text.length));
  restoreModes();
  errno = savedErrno;
}

void TerminalSession::leaveAt(int row) {
  if (started && row != state.leaveRow) {
    prepareRestore(state.size, row);
  }
}

void TerminalSession::tabStopsGivenBack() {
  if (started && state.tabStops) {
    state.tabStops = false;
    prepareRestore(state.size, state.leaveRow);
  }
}

int TerminalSession::wakeFd() const {
  return state.wakeRead;
}

bool TerminalSession::refresh(console::TerminalSize& size) {
  // A handler sets its flag before it writes to the pipe, so the pipe needs emptying here only
  // when a flag is set; a byte that comes after its flag was taken wakes the next wait once.
  if (state.continued || state.resized) {
    drainWake();
  }
  bool repaint = false;
  // Back from a stop: the shell had the terminal meanwhile. Nothing is drawn from the
  // background: taking the modes there stops the job (SIGTTOU) until the shell brings it to
  // the foreground, and only then is the screen drawn again. A job moved to the background
  // without a stop is caught the same way before its next frame.
  if (state.continued.exchange(false) || !inForeground()) {
    enterModes();
    measure();
    repaint = true;
  }
  if (state.resized.exchange(false)) {
    measure();
    repaint = true;
  }
  size = state.size;
  return repaint;
}

}  // namespace heliotab::posix
