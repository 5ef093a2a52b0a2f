// The console's saved modes, the restore bytes and the control handler. Everything the handler
// touches lives in one static record; the handler runs on a thread of its own, so the restore
// bytes are guarded by a lock and the flags are atomics.
#include "platform/windows/console_session.hpp"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "console/keyboard_input.hpp"
#include "console/terminal_kinds.hpp"

namespace heliotab::windows {
namespace {

// A console window that cannot tell its size is taken as the classic 80x25.
constexpr console::TerminalSize kAssumedSize{25, 80};

// The console takes what an xterm takes, the cursor's shape included.
constexpr console::TerminalCapabilities kConsoleKind{};

struct SessionState {
  std::atomic<bool> owned{false};
  std::atomic<bool> breakTyped{false};
  std::atomic<bool> resized{false};
  // Keys are read as records, so a break waits for the next read of a key.
  bool keysRead = false;
  HANDLE in = nullptr;
  HANDLE out = nullptr;
  DWORD savedInMode = 0;
  DWORD savedOutMode = 0;
  UINT savedCodePage = 0;
  CONSOLE_CURSOR_INFO savedCursor{};
  HANDLE wake = nullptr;
  std::mutex restoreLock;
  std::array<char, 64> restoreBytes{};
  std::size_t restoreLength = 0;
  console::TerminalSize size = kAssumedSize;
  // The console row where the shell goes on; -1 before anything is drawn.
  int leaveRow = -1;
};

SessionState state;

bool writeAllTo(HANDLE handle, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) == 0 ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

void prepareRestore(console::TerminalSize size, int leaveRow) {
  const std::string bytes = console::leaveBytes(kConsoleKind, size, leaveRow);
  const std::lock_guard<std::mutex> guard(state.restoreLock);
  state.size = size;
  state.leaveRow = leaveRow;
  const std::size_t length = std::min(bytes.size(), state.restoreBytes.size());
  std::memcpy(state.restoreBytes.data(), bytes.data(), length);
  state.restoreLength = length;
}

// The size of the console's window (not of its buffer, which keeps lines scrolled away).
void measure() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  console::TerminalSize size = kAssumedSize;
  if (GetConsoleScreenBufferInfo(state.out, &info) != 0) {
    const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (rows > 0 && columns > 0) {
      size = console::TerminalSize{rows, columns};
    }
  }
  prepareRestore(size, state.leaveRow);
}

BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (state.keysRead && state.owned) {
        state.breakTyped = true;
        SetEvent(state.wake);
        return TRUE;
      }
      ConsoleSession::restore();
      ExitProcess(console::kBreakStatus);
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
      ConsoleSession::restore();
      ExitProcess(kHangUpStatus);
    case CTRL_SHUTDOWN_EVENT:
      ConsoleSession::restore();
      ExitProcess(kTerminatedStatus);
    default:
      return FALSE;
  }
}

BOOL WINAPI endOnBreakEvent(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
    ExitProcess(console::kBreakStatus);
  }
  return FALSE;
}

}  // namespace

void endOnBreak() {
  SetConsoleCtrlHandler(endOnBreakEvent, TRUE);
}

ConsoleSession::~ConsoleSession() {
  if (started) {
    restore();
    SetConsoleCtrlHandler(onConsoleEvent, FALSE);
    CloseHandle(state.wake);
    state.wake = nullptr;
  }
}

ConsoleSession::Start ConsoleSession::start() {
  DWORD outMode = 0;
  if (state.owned || started || GetConsoleMode(out, &outMode) == 0) {
    return Start::kNoConsole;
  }
  DWORD inMode = 0;
  if (in != nullptr && GetConsoleMode(in, &inMode) == 0) {
    return Start::kNoConsole;
  }
  // The frame writer moves the cursor itself and sends a line feed only to go straight down.
  const DWORD drawing = outMode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                        DISABLE_NEWLINE_AUTO_RETURN;
  if (SetConsoleMode(out, drawing) == 0) {
    return Start::kNoVirtualTerminal;
  }
  state.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (state.wake == nullptr) {
    SetConsoleMode(out, outMode);
    return Start::kNoConsole;
  }
  state.in = in;
  state.out = out;
  state.savedOutMode = outMode;
  state.savedInMode = inMode;
  state.savedCodePage = GetConsoleOutputCP();
  if (GetConsoleCursorInfo(out, &state.savedCursor) == 0) {
    state.savedCursor = CONSOLE_CURSOR_INFO{25, TRUE};
  }
  state.keysRead = in != nullptr;
  state.breakTyped = false;
  state.resized = false;
  state.leaveRow = -1;
  SetConsoleOutputCP(CP_UTF8);
  if (in != nullptr) {
    // Keys as records, without the console's line editing and echo; window size changes come
    // as records too. Ctrl-C stays with the system, which hands it to the control handler.
    const DWORD keys = (inMode & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                   ENABLE_VIRTUAL_TERMINAL_INPUT)) |
                       ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT;
    SetConsoleMode(in, keys);
  }
  measure();
  state.owned = true;
  started = true;
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
  writeAllTo(out, console::enterSequence(kConsoleKind));
  return Start::kStarted;
}

void ConsoleSession::restore() noexcept {
  if (!state.owned.exchange(false)) {
    return;
  }
  {
    const std::lock_guard<std::mutex> guard(state.restoreLock);
    writeAllTo(state.out, std::string_view(state.restoreBytes.data(), state.restoreLength));
  }
  if (state.in != nullptr) {
    SetConsoleMode(state.in, state.savedInMode);
  }
  SetConsoleMode(state.out, state.savedOutMode);
  SetConsoleOutputCP(state.savedCodePage);
  SetConsoleCursorInfo(state.out, &state.savedCursor);
}

HANDLE ConsoleSession::wakeEvent() const {
  return state.wake;
}

bool ConsoleSession::takeBreak() noexcept {
  return state.breakTyped.exchange(false);
}

void ConsoleSession::noteResize() noexcept {
  state.resized = true;
}

bool ConsoleSession::refresh(console::TerminalSize& size) {
  bool repaint = false;
  if (state.resized.exchange(false)) {
    measure();
    repaint = true;
  }
  const std::lock_guard<std::mutex> guard(state.restoreLock);
  size = state.size;
  return repaint;
}

void ConsoleSession::leaveAt(int row) {
  if (started && row != state.leaveRow) {
    console::TerminalSize size;
    {
      const std::lock_guard<std::mutex> guard(state.restoreLock);
      size = state.size;
    }
    prepareRestore(size, row);
  }
}

}  // namespace heliotab::windows
