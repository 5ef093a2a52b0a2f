// Code page 437, the PC character set of the screen's cells, as UTF-8 glyphs and as ASCII
// approximations for terminals and files whose codeset is not UTF-8.
#pragma once

#include <cstdint>
#include <string_view>

namespace heliotab::console {

// The UTF-8 glyph of a code; code 0 is shown as a blank.
std::string_view utf8Glyph(std::uint8_t code);
// A printable ASCII character standing for a code.
char asciiGlyph(std::uint8_t code);
// The code whose glyph is the Unicode code point, or '?' when code page 437 has none.
std::uint8_t codeForCodePoint(char32_t codePoint);

}  // namespace heliotab::console
