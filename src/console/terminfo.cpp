// Reading the compiled terminfo format, and the parameter language of its strings.
#include "console/terminfo.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace heliotab::console {
namespace {

constexpr int kLegacyMagic = 0432;
constexpr int kExtendedNumbersMagic = 01036;
// The widest number a capability's format may ask for.
constexpr std::size_t kMaxWidth = 32;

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

namespace {

// Arithmetic on the stack wraps at 32 bits, as the terminal library's does on its ints.
int wrapped(std::int64_t value) {
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The parameter language: a stack machine over %-codes.
class Expansion {
 public:
  Expansion(std::string_view cap, std::initializer_list<int> given) : cap(cap) {
    std::size_t i = 0;
    for (const int p : given) {
      if (i < params.size()) {
        params[i++] = p;
      }
    }
  }

  std::optional<std::string> run() {
    while (at < cap.size()) {
      const char c = cap[at++];
      if (c != '%') {
        out += c;
      } else if (!code()) {
        return std::nullopt;
      }
    }
    return out;
  }

 private:
  int pop() {
    if (stack.empty()) {
      return 0;
    }
    const int v = stack.back();
    stack.pop_back();
    return v;
  }

  // Skips to the matching %e (when `toElse`) or %; of the conditional being run.
  void skipBranch(bool toElse) {
    int depth = 0;
    while (at < cap.size()) {
      if (cap[at] != '%' || at + 1 >= cap.size()) {
        ++at;
        continue;
      }
      const char c = cap[at + 1];
      at += 2;
      if (c == '?') {
        ++depth;
      } else if (c == ';') {
        if (depth == 0) {
          return;
        }
        --depth;
      } else if (c == 'e' && depth == 0 && toElse) {
        return;
      }
    }
  }

  bool binary(char op) {
    if (std::string_view("+-*/m&|^=<>AO").find(op) == std::string_view::npos) {
      return false;
    }
    const std::int64_t b = pop();
    const std::int64_t a = pop();
    std::int64_t result = 0;
    switch (op) {
      case '+':
        result = a + b;
        break;
      case '-':
        result = a - b;
        break;
      case '*':
        result = a * b;
        break;
      case '/':
        result = b == 0 ? 0 : a / b;
        break;
      case 'm':
        result = b == 0 ? 0 : a % b;
        break;
      case '&':
        result = a & b;
        break;
      case '|':
        result = a | b;
        break;
      case '^':
        result = a ^ b;
        break;
      case '=':
        result = a == b;
        break;
      case '<':
        result = a < b;
        break;
      case '>':
        result = a > b;
        break;
      case 'A':
        result = a != 0 && b != 0;
        break;
      default:
        result = a != 0 || b != 0;
        break;
    }
    stack.push_back(wrapped(result));
    return true;
  }

  // A printf-like output of the top of the stack: %d, %2d, %03d, %x, %o, %c.
  bool formatted(char first) {
    std::string flags;
    char c = first;
    while (c == ':' || c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' ||
           (c >= '1' && c <= '9') || c == '.') {
      flags += c;
      if (at >= cap.size()) {
        return false;
      }
      c = cap[at++];
    }
    if (c != 'd' && c != 'x' && c != 'X' && c != 'o') {
      return false;
    }
    const int v = pop();
    bool zero = false;
    std::size_t width = 0;
    for (const char f : flags) {
      if (f == '0' && width == 0) {
        zero = true;
      } else if (f >= '0' && f <= '9') {
        width = width * 10 + static_cast<std::size_t>(f - '0');
        if (width > kMaxWidth) {
          // No terminal's number is that wide.
          return false;
        }
      } else if (f != ':') {
        return false;
      }
    }
    std::string digits;
    const int base = c == 'd' ? 10 : c == 'o' ? 8 : 16;
    unsigned magnitude =
        v < 0 && base == 10 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
      digits.insert(digits.begin(), "0123456789abcdef"[magnitude % base]);
      magnitude /= static_cast<unsigned>(base);
    } while (magnitude > 0);
    if (c == 'X') {
      for (char& d : digits) {
        d = static_cast<char>(d >= 'a' ? d - 'a' + 'A' : d);
      }
    }
    if (v < 0 && base == 10) {
      digits.insert(digits.begin(), '-');
    }
    if (digits.size() < width) {
      digits.insert(digits.begin(), width - digits.size(), zero ? '0' : ' ');
    }
    out += digits;
    return true;
  }

  bool code() {
    if (at >= cap.size()) {
      return false;
    }
    const char c = cap[at++];
    switch (c) {
      case '%':
        out += '%';
        return true;
      case 'c':
        out += static_cast<char>(pop());
        return true;
      case 'i':
        params[0] = wrapped(std::int64_t{params[0]} + 1);
        params[1] = wrapped(std::int64_t{params[1]} + 1);
        return true;
      case 'p':
        if (at >= cap.size() || cap[at] < '1' || cap[at] > '9') {
          return false;
        }
        stack.push_back(params[static_cast<std::size_t>(cap[at++] - '1')]);
        return true;
      case 'P':
      case 'g': {
        if (at >= cap.size()) {
          return false;
        }
        const char name = cap[at++];
        int* slot = name >= 'a' && name <= 'z'   ? &dynamic[static_cast<std::size_t>(name - 'a')]
                    : name >= 'A' && name <= 'Z' ? &fixed[static_cast<std::size_t>(name - 'A')]
                                                 : nullptr;
        if (slot == nullptr) {
          return false;
        }
        if (c == 'P') {
          *slot = pop();
        } else {
          stack.push_back(*slot);
        }
        return true;
      }
      case '\'':
        if (at + 1 >= cap.size() || cap[at + 1] != '\'') {
          return false;
        }
        stack.push_back(static_cast<unsigned char>(cap[at]));
        at += 2;
        return true;
      case '{': {
        int v = 0;
        while (at < cap.size() && cap[at] >= '0' && cap[at] <= '9') {
          v = wrapped(std::int64_t{v} * 10 + (cap[at++] - '0'));
        }
        if (at >= cap.size() || cap[at] != '}') {
          return false;
        }
        ++at;
        stack.push_back(v);
        return true;
      }
      case 'l': {
        // The length of a string parameter: none are given here.
        pop();
        stack.push_back(0);
        return true;
      }
      case '!':
        stack.push_back(pop() == 0);
        return true;
      case '~':
        stack.push_back(~pop());
        return true;
      case '?':
        return true;
      case 't':
        if (pop() == 0) {
          skipBranch(true);
        }
        return true;
      case 'e':
        skipBranch(false);
        return true;
      case ';':
        return true;
      default:
        if (binary(c)) {
          return true;
        }
        return formatted(c);
    }
  }

  std::string_view cap;
  std::size_t at = 0;
  std::array<int, 9> params{};
  std::array<int, 26> dynamic{};
  std::array<int, 26> fixed{};
  std::vector<int> stack;
  std::string out;
};

}  // namespace

std::optional<std::string> expand(std::string_view cap, std::initializer_list<int> parameters) {
  return Expansion(cap, parameters).run();
}

}  // namespace heliotab::console
