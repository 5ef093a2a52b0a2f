// The dates' colours and dash patterns.
#include "present/sun_path_style.hpp"

#include <array>

#include "present/svg_text.hpp"

namespace heliotab::present {

namespace {

// Colours that stay apart for the common colour-vision deficiencies, and dash patterns that keep
// the dates apart in grey print. Seven and five have no common factor, so the pairs repeat only
// after 35 dates.
constexpr std::array<std::string_view, 7> kColours = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                      "#000000", "#e69f00", "#56b4e9"};
constexpr std::array<std::string_view, 5> kDashes = {"", "10 5", "3 4", "12 4 3 4", "6 3"};

}  // namespace

PathStyle pathStyleFor(std::size_t dayIndex) {
  return {kColours[dayIndex % kColours.size()], kDashes[dayIndex % kDashes.size()]};
}

std::string strokeOf(const PathStyle& style, double width) {
  std::string stroke = attribute("stroke", style.colour) + attribute("stroke-width", width);
  if (!style.dashes.empty()) {
    stroke += attribute("stroke-dasharray", style.dashes);
  }
  return stroke;
}

}  // namespace heliotab::present
