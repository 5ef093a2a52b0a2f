// Reading the compiled terminfo format.
#include "console/terminfo.hpp"

#include <algorithm>
#include <cstddef>

namespace heliotab::console {
namespace {

constexpr int kLegacyMagic = 0432;
constexpr int kExtendedNumbersMagic = 01036;

// A cursor over the entry's bytes; every read past the end fails the whole parse.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes(bytes) {}
  bool ok() const { return good; }
  std::size_t at() const { return position; }
  int shortAt(std::size_t offset) {
    if (offset + 2 > bytes.size()) {
      good = false;
      return 0;
    }
    const int value = static_cast<unsigned char>(bytes[offset]) |
                      (static_cast<unsigned char>(bytes[offset + 1]) << 8);
    return value >= 0x8000 ? value - 0x10000 : value;
  }
  int nextShort() {
    const int value = shortAt(position);
    position += 2;
    return value;
  }
  int nextNumber(bool wide) {
    if (!wide) {
      return nextShort();
    }
    const int low = nextShort() & 0xFFFF;
    const int high = nextShort();
    return static_cast<int>(static_cast<std::uint32_t>(high) << 16 |
                            static_cast<std::uint32_t>(low));
  }
  void skip(std::size_t count) {
    position += count;
    good = good && position <= bytes.size();
  }
  void alignToEven() {
    if (position % 2 != 0) {
      skip(1);
    }
  }
  // The NUL-terminated text at `offset` of the table that starts at `table` and is `size` long.
  std::optional<std::string> textAt(std::size_t table, std::size_t size, int offset) const {
    if (offset < 0 || static_cast<std::size_t>(offset) >= size || table + size > bytes.size()) {
      return std::nullopt;
    }
    const std::string_view rest = bytes.substr(table + offset, size - offset);
    const std::size_t end = rest.find('\0');
    return end == std::string_view::npos ? std::nullopt
                                         : std::optional<std::string>(rest.substr(0, end));
  }

 private:
  std::string_view bytes;
  std::size_t position = 0;
  bool good = true;
};

// Padding is a delay for hardware terminals, never bytes to send.
std::string withoutPadding(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

std::optional<TerminfoEntry> TerminfoEntry::parse(std::string_view bytes) {
  Reader in(bytes);
  const int magic = in.nextShort();
  if (magic != kLegacyMagic && magic != kExtendedNumbersMagic) {
    return std::nullopt;
  }
  const bool wide = magic == kExtendedNumbersMagic;
  const int nameSize = in.nextShort();
  const int boolCount = in.nextShort();
  const int numberCount = in.nextShort();
  const int stringCount = in.nextShort();
  const int tableSize = in.nextShort();
  if (nameSize < 0 || boolCount < 0 || numberCount < 0 || stringCount < 0 || tableSize < 0) {
    return std::nullopt;
  }
  TerminfoEntry entry;
  in.skip(static_cast<std::size_t>(nameSize) + static_cast<std::size_t>(boolCount));
  in.alignToEven();
  for (int i = 0; i < numberCount && in.ok(); ++i) {
    entry.numbers.push_back(in.nextNumber(wide));
  }
  std::vector<int> offsets;
  for (int i = 0; i < stringCount && in.ok(); ++i) {
    offsets.push_back(in.nextShort());
  }
  const std::size_t table = in.at();
  in.skip(static_cast<std::size_t>(tableSize));
  if (!in.ok()) {
    return std::nullopt;
  }
  for (const int offset : offsets) {
    entry.strings.push_back(in.textAt(table, static_cast<std::size_t>(tableSize), offset));
  }

  // The extended capabilities, when the entry has them: their values, then their names.
  in.alignToEven();
  if (in.at() + 10 > bytes.size()) {
    return entry;
  }
  const int extBools = in.nextShort();
  const int extNumbers = in.nextShort();
  const int extStrings = in.nextShort();
  in.nextShort();  // the count of the table's items
  const int extTableSize = in.nextShort();
  if (extBools < 0 || extNumbers < 0 || extStrings < 0 || extTableSize < 0) {
    return entry;
  }
  in.skip(static_cast<std::size_t>(extBools));
  in.alignToEven();
  in.skip(static_cast<std::size_t>(extNumbers) * (wide ? 4 : 2));
  std::vector<int> valueOffsets;
  for (int i = 0; i < extStrings && in.ok(); ++i) {
    valueOffsets.push_back(in.nextShort());
  }
  std::vector<int> nameOffsets;
  for (int i = 0; i < extBools + extNumbers + extStrings && in.ok(); ++i) {
    nameOffsets.push_back(in.nextShort());
  }
  const std::size_t extTable = in.at();
  if (!in.ok() || extTable + static_cast<std::size_t>(extTableSize) > bytes.size()) {
    return entry;
  }
  // The names follow the last value.
  std::size_t namesStart = 0;
  std::vector<std::optional<std::string>> values;
  for (const int offset : valueOffsets) {
    values.push_back(in.textAt(extTable, static_cast<std::size_t>(extTableSize), offset));
    if (values.back()) {
      namesStart =
          std::max(namesStart, static_cast<std::size_t>(offset) + values.back()->size() + 1);
    }
  }
  for (int i = 0; i < extStrings; ++i) {
    const int nameOffset = nameOffsets[static_cast<std::size_t>(extBools + extNumbers + i)];
    const auto name = in.textAt(extTable + namesStart,
                                static_cast<std::size_t>(extTableSize) - namesStart, nameOffset);
    if (name && values[static_cast<std::size_t>(i)]) {
      entry.extendedStrings[*name] = *values[static_cast<std::size_t>(i)];
    }
  }
  return entry;
}

std::optional<std::string> TerminfoEntry::string(StringCap cap) const {
  const auto index = static_cast<std::size_t>(cap);
  if (index >= strings.size() || !strings[index]) {
    return std::nullopt;
  }
  return withoutPadding(*strings[index]);
}

std::optional<std::string> TerminfoEntry::extended(const std::string& name) const {
  const auto found = extendedStrings.find(name);
  if (found == extendedStrings.end()) {
    return std::nullopt;
  }
  return withoutPadding(found->second);
}

int TerminfoEntry::number(NumberCap cap) const {
  const auto index = static_cast<std::size_t>(cap);
  return index < numbers.size() && numbers[index] >= 0 ? numbers[index] : -1;
}

}  // namespace heliotab::console
