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

// One colour's SGR parameters in the form the terminal takes: `base` 30 for a foreground, 40 for
// a background.
std::string colourParameters(int colour, int base, ColourForm form) {
  if (form == ColourForm::kIndexed) {
    return (base == 30 ? "38;5;" : "48;5;") + std::to_string(colour);
  }
  if (colour >= 8) {
    // Bright foregrounds: 90-97, or bold with the colour where the terminal has eight.
    return form == ColourForm::kSixteen ? std::to_string(90 + colour - 8)
                                        : "1;" + std::to_string(base + colour - 8);
  }
  return std::to_string(base + colour);
}

std::string buildSgr(std::uint8_t attr, ColourForm form) {
  if (attr == kNormalAttribute) {
    return "\x1b[0m";
  }
  const int foreground = attr & 0x0F;
  const int background = (attr >> 4) & 0x07;
  const bool blink = (attr & 0x80) != 0;
  std::string sgr = "\x1b[0;";
  sgr += colourParameters((foreground & 0x08) | kAnsiColour[foreground & 0x07], 30, form);
  sgr += ';';
  sgr += colourParameters(kAnsiColour[background], 40, form);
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
      const auto attr = static_cast<std::uint8_t>(code);
      sgr[0][code] = buildMonochromeSgr(attr);
      for (const ColourForm form :
           {ColourForm::kEight, ColourForm::kSixteen, ColourForm::kIndexed}) {
        sgr[static_cast<int>(form)][code] = buildSgr(attr, form);
      }
      ascii[code] = std::string(1, asciiGlyph(attr));
    }
  }
  // By colour form, in the enum's order.
  std::array<std::array<std::string, 256>, 4> sgr;
  std::array<std::string, 256> ascii;
};

const Tables& tables() {
  static const Tables built;
  return built;
}

}  // namespace

std::string_view sgrSequence(std::uint8_t attr, ColourForm form) {
  return tables().sgr[static_cast<int>(form)][attr];
}

std::string_view sgrSequence(std::uint8_t attr, bool colour) {
  return sgrSequence(attr, colour ? ColourForm::kSixteen : ColourForm::kNone);
}

std::string_view cellGlyph(std::uint8_t code, bool utf8) {
  return utf8 ? utf8Glyph(code) : std::string_view(tables().ascii[code]);
}

}  // namespace heliotab::console
