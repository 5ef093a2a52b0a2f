// The parameter language of terminfo strings: a stack machine over %-codes.
#include "console/terminfo_strings.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace heliotab::console {
namespace {

// The widest number a capability's format may ask for.
constexpr std::size_t kMaxWidth = 32;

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
