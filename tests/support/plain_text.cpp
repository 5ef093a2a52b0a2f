// The check of clean plain text.
#include "support/plain_text.hpp"

namespace heliotab::testing {
namespace {

bool isAllowedControl(char32_t c) {
  return c == '\n' || c == '\f';
}

// Decodes one UTF-8 sequence at `i`; false when it is malformed, overlong or a surrogate.
bool decodeUtf8(std::string_view text, std::size_t& i, char32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    ++i;
    return true;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, minimum = 0x10000;
  } else {
    return false;
  }
  if (i + length > text.size()) {
    return false;
  }
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      return false;
    }
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  i += length;
  return codePoint >= minimum && codePoint <= 0x10FFFF &&
         !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
}

}  // namespace

std::string faultOfPlainText(std::string_view text, bool utf8) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t at = i;
    char32_t c = 0;
    if (utf8 && !decodeUtf8(text, i, c)) {
      return "malformed UTF-8 at byte " + std::to_string(at);
    }
    if (!utf8) {
      c = static_cast<unsigned char>(text[i++]);
      if (c >= 0x80) {
        return "byte above 127 at byte " + std::to_string(at);
      }
    }
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    if (control && !isAllowedControl(c)) {
      return "control code " + std::to_string(c) + " at byte " + std::to_string(at);
    }
  }
  return "";
}

}  // namespace heliotab::testing
