// The style sheet: light by default, dark where the reader prefers it.
#include "chart/chart_style.hpp"

#include <array>
#include <string_view>

namespace heliotab::chart {
namespace {

// One scheme's colours.
struct Scheme {
  std::string_view page;
  std::string_view ink;
  std::string_view grid;
  std::string_view civil;
  std::string_view nautical;
  std::string_view astronomical;
  std::string_view night;
  std::string_view dateLine;
  std::string_view hourLine;
  std::string_view today;
  std::array<std::string_view, 7> paths;
};

// Hues that stay apart for the common colour-vision deficiencies, each darkened (light scheme)
// or lightened (dark scheme) until every line and mark stands 3:1 against the page and every
// twilight band, and each band 1.4:1 against the next, by WCAG's contrast ratio; hour and date
// lines differ in lightness too, so that grey print tells them apart.
constexpr Scheme kLight{
    "#fcfcfa",
    "#1a1a1a",
    "#505050",
    "#e4e9f7",
    "#b9c3e1",
    "#93a1cd",
    "#7383b8",
    "#833b05",
    "#033a62",
    "#111111",
    {"#005384", "#992100", "#005b41", "#70405b", "#333333", "#525200", "#005863"}};
constexpr Scheme kDark{
    "#15181e",
    "#f2f2f2",
    "#b3c0db",
    "#576587",
    "#424d69",
    "#2d354a",
    "#151823",
    "#f2b381",
    "#ddebfa",
    "#ffffff",
    {"#93c8ee", "#f4b398", "#42d9a8", "#f6abd8", "#d0d0d0", "#f5c242", "#31d5e5"}};

// Seven dash patterns, one for each colour, so that the paths stay apart in grey print too.
constexpr std::array<std::string_view, 7> kDashes = {"none", "10 5", "3 4", "12 4 3 4",
                                                     "6 3",  "2 2",  "16 4"};

std::string rules(const Scheme& s) {
  std::string css;
  auto add = [&css](std::string_view selector, std::string_view body) {
    css += selector;
    css += '{';
    css += body;
    css += "}\n";
  };
  const std::string ink(s.ink);
  const std::string page(s.page);
  add(".page", "fill:" + page);
  add("text", "fill:" + ink);
  add(".halo", "stroke:" + page);
  add(".grid", "stroke:" + std::string(s.grid));
  add(".frame", "stroke:" + ink);
  add(".horizon", "stroke:" + ink);
  add(".mark", "stroke:" + ink + ";fill:" + page);
  add(".civil", "fill:" + std::string(s.civil));
  add(".nautical", "fill:" + std::string(s.nautical));
  add(".astronomical", "fill:" + std::string(s.astronomical));
  add(".night", "fill:" + std::string(s.night));
  add(".date-line", "stroke:" + std::string(s.dateLine));
  add(".hour-line", "stroke:" + std::string(s.hourLine));
  add(".today", "stroke:" + std::string(s.today));
  add(".today-dot", "fill:" + std::string(s.today));
  add(".skyline", "fill:" + ink);
  for (std::size_t i = 0; i < s.paths.size(); ++i) {
    add(".path-" + std::to_string(i), "stroke:" + std::string(s.paths[i]));
    add(".dot-" + std::to_string(i), "fill:" + std::string(s.paths[i]));
  }
  return css;
}

}  // namespace

std::string styleSheet() {
  std::string css = "<style>\n";
  css += "text{font-family:sans-serif}\n";
  css += ".halo{paint-order:stroke;stroke-width:3px;stroke-linejoin:round}\n";
  css += ".grid{stroke-width:1px}\n.frame{fill:none;stroke-width:1px}\n";
  css += ".horizon{fill:none;stroke-width:2px}\n.mark{stroke-width:1px}\n";
  css += ".line{fill:none;stroke-linejoin:round}\n";
  css += ".date-line{stroke-width:1.6px}\n";
  // The hour lines' two halves of the year: solid from January to June, dashed after, so that
  // neither fills the other's gaps.
  css += ".hour-line{stroke-width:1.2px}\n.first-half{stroke-dasharray:none}\n";
  css += ".second-half{stroke-dasharray:5 3}\n";
  // A label's leader is a thin solid stroke of its line's colour.
  css += ".leader{stroke-width:0.8px;stroke-dasharray:none}\n";
  css += ".today{stroke-width:3.2px}\n";
  // The skyline covers what stands behind it, so that those paths show faint through it.
  css += ".skyline{fill-opacity:0.55;stroke:none}\n";
  for (std::size_t i = 0; i < kDashes.size(); ++i) {
    css += ".path-" + std::to_string(i) +
           "{stroke-width:2.2px;stroke-dasharray:" + std::string(kDashes[i]) + "}\n";
  }
  css += rules(kLight);
  css += "@media (prefers-color-scheme: dark) {\n" + rules(kDark) + "}\n";
  return css + "</style>\n";
}

std::string pathClass(std::size_t index) {
  return "path-" + std::to_string(index % kDashes.size());
}

}  // namespace heliotab::chart
