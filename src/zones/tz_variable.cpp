// Reading the TZ variable's forms without the C library, which takes any text silently as UTC.
#include "zones/tz_variable.hpp"

#include <cstddef>

namespace heliotab::zones {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A reader over the rule's text: each step takes what it knows from the front or fails.
struct RuleReader {
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at == text.size(); }
  char peek() const { return done() ? '\0' : text[at]; }

  bool name() {
    const std::size_t start = at;
    if (peek() == '<') {
      ++at;
      while (!done() && (isLetter(peek()) || isDigit(peek()) || peek() == '+' || peek() == '-')) {
        ++at;
      }
      if (peek() != '>' || at - start - 1 < 3) {
        return false;
      }
      ++at;
      return true;
    }
    while (isLetter(peek())) {
      ++at;
    }
    return at - start >= 3;
  }

  // Up to `width` digits, at least one, as a number.
  bool number(int width, long& value) {
    value = 0;
    int count = 0;
    while (count < width && isDigit(peek())) {
      value = value * 10 + (text[at++] - '0');
      ++count;
    }
    return count > 0;
  }

  // [+-]hh[:mm[:ss]], in seconds, at most `largestHours`; POSIX counts west positive.
  bool time(long largestHours, long& seconds) {
    long sign = 1;
    if (peek() == '+' || peek() == '-') {
      sign = text[at++] == '-' ? -1 : 1;
    }
    long hours = 0;
    if (!number(largestHours > 99 ? 3 : 2, hours)) {
      return false;
    }
    long minutes = 0;
    long secs = 0;
    if (peek() == ':' && (++at, !number(2, minutes) || minutes > 59)) {
      return false;
    }
    if (peek() == ':' && (++at, !number(2, secs) || secs > 59)) {
      return false;
    }
    seconds = sign * (hours * 3600 + minutes * 60 + secs);
    return seconds <= largestHours * 3600 && -seconds <= largestHours * 3600;
  }

  // Jn, n or Mm.w.d, then an optional /time.
  bool date() {
    long value = 0;
    if (peek() == 'J') {
      ++at;
      if (!number(3, value) || value < 1 || value > 365) {
        return false;
      }
    } else if (peek() == 'M') {
      ++at;
      long week = 0;
      long day = 0;
      if (!number(2, value) || value < 1 || value > 12 || peek() != '.') {
        return false;
      }
      ++at;
      if (!number(1, week) || week < 1 || week > 5 || peek() != '.') {
        return false;
      }
      ++at;
      if (!number(1, day) || day > 6) {
        return false;
      }
    } else if (!number(3, value) || value > 365) {
      return false;
    }
    long seconds = 0;
    return peek() != '/' || (++at, time(167, seconds));
  }
};

}  // namespace

bool isPosixRule(std::string_view text) {
  RuleReader reader{text};
  long offset = 0;
  if (!reader.name() || !reader.time(14, offset)) {
    return false;
  }
  if (reader.done()) {
    return true;
  }
  if (!reader.name()) {
    return false;
  }
  if (reader.peek() != ',' && !reader.done() && !reader.time(14, offset)) {
    return false;
  }
  if (reader.done()) {
    return true;
  }
  if (reader.peek() != ',') {
    return false;
  }
  ++reader.at;
  if (!reader.date() || reader.peek() != ',') {
    return false;
  }
  ++reader.at;
  return reader.date() && reader.done();
}

TzValue readTzValue(const char* raw) {
  if (raw == nullptr) {
    return {TzForm::kUnset, ""};
  }
  std::string_view text(raw);
  if (text.empty()) {
    return {TzForm::kEmpty, ""};
  }
  if (text.front() == ':') {
    text.remove_prefix(1);
  }
  TzValue value{TzForm::kNone, std::string(text)};
  if (!text.empty() && text.front() == '/') {
    value.form = TzForm::kPath;
    return value;
  }
  // The database's names: ASCII letters, digits and _+-/, no part starting with a dot.
  bool name = !text.empty() && text.size() <= 255;
  char before = '/';
  for (char c : text) {
    name = name && (isLetter(c) || isDigit(c) || c == '_' || c == '+' || c == '-' || c == '/' ||
                    (c == '.' && before != '/'));
    before = c;
  }
  if (name) {
    value.form = TzForm::kZoneName;
  } else if (isPosixRule(text)) {
    value.form = TzForm::kRule;
  }
  return value;
}

}  // namespace heliotab::zones
