// What a cell becomes on a terminal: the SGR sequence of each PC attribute and the glyph of each
// code page 437 character, both tables built once.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/terminal_capabilities.hpp"

namespace heliotab::console {

// The SGR sequence that sets a PC attribute, starting from a reset, in the colour form the
// terminal takes. Attribute 7 is the terminal's own default colours (SGR 0 alone); any other
// maps foreground, background (bits 4-6) and blink (bit 7) into ANSI colour order: a bright
// foreground as 90-97, as bold with 30-37 where the terminal has eight colours, or as 38;5;n.
// Without colours (NO_COLOR, or a terminal without them) high intensity is bold, a background
// other than black is reverse video, blink is blink.
std::string_view sgrSequence(std::uint8_t attr, ColourForm form);
// The same with 16 colours (`colour`) or none.
std::string_view sgrSequence(std::uint8_t attr, bool colour = true);

// The bytes that show a cell's character: UTF-8 or a printable ASCII stand-in. Never a control
// character, so no cell content can start an escape sequence.
std::string_view cellGlyph(std::uint8_t code, bool utf8);

}  // namespace heliotab::console
