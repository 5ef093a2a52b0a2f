// The attribute and glyph tables for the terminal display.
#include "console/terminal_tables.hpp"

#include <array>
#include <string>

#include "console/cp437.hpp"
#include "console/screen.hpp"

namespace heliotab::console {
namespace {

// The PC numbers its colours blue=1, red=4; ANSI numbers them red=1, blue=4.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string buildSgr(std::uint8_t attr) {
  if (attr == kNormalAttribute) {
    return "\x1b[0m";
  }
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  const bool blink = (attr & 0x80) != 0;
  std::string sgr = "\x1b[0;";
  sgr += std::to_string((foreground >= 8 ? 90 : 30) + kAnsiColour[foreground & 0x07]);
  sgr += ';';
  sgr += std::to_string(40 + kAnsiColour[background]);
  if (blink) {
    sgr += ";5";
  }
  sgr += 'm';
  return sgr;
}

// Without colours: blink stays blink, a bright foreground is bold and any background but black
// is reverse video, so that the title's name and the highlighted fields still stand out.
std::string buildMonochromeSgr(std::uint8_t attr) {
  if (attr == kNormalAttribute) {
    return "\x1b[0m";
  }
  std::string sgr = "\x1b[0";
  if ((attr & 0x08) != 0) {
    sgr += ";1";
  }
  if ((attr & 0x70) != 0) {
    sgr += ";7";
  }
  if ((attr & 0x80) != 0) {
    sgr += ";5";
  }
  sgr += 'm';
  return sgr;
}

struct Tables {
  Tables() {
    for (int code = 0; code < 256; ++code) {
      sgr[code] = buildSgr(static_cast<std::uint8_t>(code));
      monochrome[code] = buildMonochromeSgr(static_cast<std::uint8_t>(code));
      ascii[code] = std::string(1, asciiGlyph(static_cast<std::uint8_t>(code)));
    }
  }
  std::array<std::string, 256> sgr;
  std::array<std::string, 256> monochrome;
  std::array<std::string, 256> ascii;
};

const Tables& tables() {
  static const Tables built;
  return built;
}

}  // namespace

std::string_view sgrSequence(std::uint8_t attr, bool colour) {
  return colour ? tables().sgr[attr] : tables().monochrome[attr];
}

std::string_view cellGlyph(std::uint8_t code, bool utf8) {
  return utf8 ? utf8Glyph(code) : std::string_view(tables().ascii[code]);
}

}  // namespace heliotab::console
