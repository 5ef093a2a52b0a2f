// Compiled terminfo entries made in memory, in the legacy format (16-bit numbers) or the
// extended one (32-bit numbers), with or without extended string capabilities: the input of
// the terminfo reader's tests, independent of the entries a machine has.
#pragma once

#include <map>
#include <string>

namespace heliotab::testing {

// The keys of `numbers` and `strings` are positions in the entry's tables, while `extended` maps a
// capability's name to its string. compiledEntry marks each position left out below the largest
// key as absent.
struct EntryContents {
  std::map<int, int> numbers;
  std::map<int, std::string> strings;
  std::map<std::string, std::string> extended;
};

// Low byte first, whatever the machine: 0432 (0x011A) becomes 1A 01, and -1 becomes FF FF, the
// mark of an absent capability.
inline void appendShort(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

inline std::string compiledEntry(const EntryContents& contents, bool wideNumbers) {
  const std::string names = "test|an entry made for a test";
  // One more than the largest key, as the table is dense: a single key 2 gives three slots, with 0
  // and 1 absent.
  const int numberCount = contents.numbers.empty() ? 0 : contents.numbers.rbegin()->first + 1;
  const int stringCount = contents.strings.empty() ? 0 : contents.strings.rbegin()->first + 1;
  std::string table;
  std::string offsets;
  for (int i = 0; i < stringCount; ++i) {
    const auto found = contents.strings.find(i);
    if (found == contents.strings.end()) {
      appendShort(offsets, -1);
    } else {
      appendShort(offsets, static_cast<int>(table.size()));
      table += found->second + '\0';
    }
  }
  std::string out;
  appendShort(out, wideNumbers ? 01036 : 0432);
  appendShort(out, static_cast<int>(names.size() + 1));
  // No boolean capabilities, so the numbers follow the names directly.
  appendShort(out, 0);
  appendShort(out, numberCount);
  appendShort(out, stringCount);
  appendShort(out, static_cast<int>(table.size()));
  out += names + '\0';
  // Numbers must start at an even offset. The 12 header bytes and 30 name bytes make 42, so this
  // pads only if the name changes to an even length.
  if (out.size() % 2 != 0) {
    out += '\0';
  }
  for (int i = 0; i < numberCount; ++i) {
    const auto found = contents.numbers.find(i);
    const int value = found == contents.numbers.end() ? -1 : found->second;
    appendShort(out, value);
    if (wideNumbers) {
      // The upper half follows the lower: 70000 is written as 0x1170, then 1.
      appendShort(out, value < 0 ? -1 : value >> 16);
    }
  }
  out += offsets + table;
  if (contents.extended.empty()) {
    return out;
  }
  if (out.size() % 2 != 0) {
    out += '\0';
  }
  std::string values;
  std::string nameTable;
  std::string valueOffsets;
  std::string nameOffsets;
  for (const auto& [name, value] : contents.extended) {
    appendShort(valueOffsets, static_cast<int>(values.size()));
    values += value + '\0';
    // Name offsets count from the start of the names, not of the values before them. For A="xy"
    // and B="z" the value offsets are 0 and 3, the name offsets 0 and 2.
    appendShort(nameOffsets, static_cast<int>(nameTable.size()));
    nameTable += name + '\0';
  }
  const int count = static_cast<int>(contents.extended.size());
  appendShort(out, 0);
  appendShort(out, 0);
  appendShort(out, count);
  // Each string has two offsets, one for its value and one for its name.
  appendShort(out, 2 * count);
  appendShort(out, static_cast<int>(values.size() + nameTable.size()));
  return out + valueOffsets + nameOffsets + values + nameTable;
}

}  // namespace heliotab::testing
