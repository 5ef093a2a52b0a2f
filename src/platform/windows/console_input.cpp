// Key records from the console, with WaitForMultipleObjects for the waits.
#include "platform/windows/console_input.hpp"

#include <algorithm>
#include <chrono>
#include <string>

#include "console/escape_sequence_parser.hpp"
#include "console/input.hpp"
#include "console/line_editor.hpp"

namespace heliotab::windows {
namespace {

constexpr std::uint8_t kErase = 0x08;
// Ctrl+Backspace: what the console gives for it.
constexpr std::uint8_t kWordErase = 0x7F;
constexpr DWORD kRecordsPerRead = 64;

}  // namespace

std::int64_t steadyMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

console::InputRules consoleRules() {
  console::InputRules rules;
  rules.keys.erase = kErase;
  rules.keys.kill = console::kEscape;
  rules.keys.wordErase = kWordErase;
  rules.keys.enter = '\r';
  rules.keys.endOfFile = console::kCtrlZ;
  rules.ctrlCBreaks = true;
  return rules;
}

bool ConsoleKeys::takeKey(console::Key& key) {
  if (takeBreak()) {
    key = console::Key{console::Key::Kind::kControl, console::kCtrlC};
    return true;
  }
  assembler.elapsed(now());
  return assembler.take(key);
}

console::KeySource::Wake ConsoleKeys::wait(int timeoutMs, bool repaints) {
  if (const int due = assembler.msUntilComplete(now()); due >= 0) {
    timeoutMs = timeoutMs < 0 ? due : std::min(timeoutMs, due);
  }
  const DWORD limit = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  if (ended) {
    // A console that can no longer be read: wait for a break only.
    if (wake != nullptr) {
      WaitForSingleObject(wake, limit);
    } else {
      Sleep(limit);
    }
    return Wake::kKeysMayHaveCome;
  }
  const HANDLE handles[2] = {in, wake};
  const DWORD count = wake != nullptr ? 2 : 1;
  const DWORD woke = WaitForMultipleObjects(count, handles, FALSE, limit);
  if (woke == WAIT_OBJECT_0 + 1) {
    // takeKey sees the break; the event was only the wake-up.
    return Wake::kKeysMayHaveCome;
  }
  if (woke == WAIT_OBJECT_0 && readAvailable() && repaints) {
    return Wake::kRepaint;
  }
  return Wake::kKeysMayHaveCome;
}

bool ConsoleKeys::readAvailable() {
  DWORD waiting = 0;
  if (GetNumberOfConsoleInputEvents(in, &waiting) == 0) {
    ended = true;
    assembler.endOfInput();
    return false;
  }
  if (waiting == 0) {
    return false;
  }
  INPUT_RECORD records[kRecordsPerRead];
  DWORD count = 0;
  if (ReadConsoleInputW(in, records, std::min(waiting, kRecordsPerRead), &count) == 0) {
    ended = true;
    assembler.endOfInput();
    return false;
  }
  return takeRecords(records, count);
}

bool ConsoleKeys::takeRecords(const INPUT_RECORD* records, DWORD count) {
  bool resized = false;
  const std::int64_t t = now();
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      ConsoleSession::noteResize();
      resized = true;
      continue;
    }
    if (record.EventType != KEY_EVENT) {
      continue;
    }
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const std::string bytes = reader.bytesOf(
        KeyRecord{key.bKeyDown != 0, key.wRepeatCount, key.wVirtualKeyCode,
                  static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
    for (const char byte : bytes) {
      assembler.feed(static_cast<std::uint8_t>(byte), t);
    }
    // A record's bytes are whole keys: an Escape is complete at once, not 50 ms later.
    assembler.elapsed(t + console::kLoneEscapeMs);
  }
  return resized;
}

void ConsoleKeys::ringBell() {
  DWORD written = 0;
  WriteFile(out, "\a", 1, &written, nullptr);
}

}  // namespace heliotab::windows
