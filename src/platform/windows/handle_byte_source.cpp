// Reading bytes through ReadFile, and looking ahead without it.
#include "platform/windows/handle_byte_source.hpp"

namespace heliotab::windows {
namespace {

// True when a console's pending input holds the press of Enter, which completes its line.
bool consoleHasLine(HANDLE console) {
  DWORD waiting = 0;
  if (GetNumberOfConsoleInputEvents(console, &waiting) == 0 || waiting == 0) {
    return false;
  }
  std::array<INPUT_RECORD, 128> records{};
  DWORD count = 0;
  if (PeekConsoleInputW(console, records.data(), static_cast<DWORD>(records.size()), &count) == 0) {
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown != 0 &&
        record.Event.KeyEvent.uChar.UnicodeChar == L'\r') {
      return true;
    }
  }
  return false;
}

}  // namespace

int HandleByteSource::next() {
  while (begin == end && !ended) {
    DWORD got = 0;
    // A closed pipe (ERROR_BROKEN_PIPE) and a read of nothing both end the input.
    if (ReadFile(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) == 0 ||
        got == 0) {
      ended = true;
    } else {
      begin = 0;
      end = got;
    }
  }
  return begin == end ? -1 : buffer[begin++];
}

bool HandleByteSource::ready() {
  if (begin != end || ended) {
    return true;
  }
  switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
      DWORD available = 0;
      return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) == 0 || available > 0;
    }
    case FILE_TYPE_CHAR: {
      DWORD mode = 0;
      return GetConsoleMode(handle, &mode) == 0 || consoleHasLine(handle);
    }
    default:
      return true;
  }
}

}  // namespace heliotab::windows
