// Fuzzes the terminfo reader and what the program takes from an entry: any bytes as a compiled
// entry (an entry found through $TERMINFO is anybody's file), and each string the entry holds
// expanded as the capabilities are.
#include <cstdint>
#include <string>
#include <string_view>

#include "console/terminal_kinds.hpp"
#include "console/terminfo.hpp"
#include "console/terminfo_strings.hpp"
#include "fuzz_console.hpp"

namespace {

using namespace heliotab;
using console::StringCap;

constexpr StringCap kStrings[] = {StringCap::kCursorAddress, StringCap::kColumnAddress,
                                  StringCap::kParmRight,     StringCap::kForeground,
                                  StringCap::kBackground,    StringCap::kRepeatChar,
                                  StringCap::kEraseChars,    StringCap::kCursorInvisible};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto entry = console::TerminfoEntry::parse(bytes);
  // The same bytes as one capability's string, with parameters.
  const auto expanded = console::expand(bytes, {1, 2, 3});
  fuzz::require(!expanded || expanded->size() <= 64 * size + 64, "an expansion out of all bounds");
  if (!entry) {
    return 0;
  }
  for (const StringCap cap : kStrings) {
    if (const auto text = entry->string(cap)) {
      fuzz::require(text->size() < size, "a string longer than the entry");
      console::expand(*text, {2, 4});
    }
  }
  const console::TerminalCapabilities terminal = console::terminalCapabilities("x", &*entry);
  fuzz::require(terminal.shapeLeaveLength <= terminal.shapeLeaveBytes.size(),
                "a shape's leave bytes past their room");
  const std::string leave = console::leaveSequence(terminal);
  fuzz::require(leave.size() <= 40, "the leave sequence does not fit the restore bytes");
  return 0;
}
