// Reading the TZ variable's forms without the C library, which takes any text silently as UTC.
#include "zones/tz_variable.hpp"

#include "zones/posix_rule.hpp"

namespace heliotab::zones {
namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

bool isPosixRule(std::string_view text) {
  return parsePosixRule(text).has_value();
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
