// The charts' colours as a reader sees them, read back from the style sheet the charts carry:
// in the light and the dark scheme, every line and mark at least 3:1 (WCAG's contrast ratio)
// against the page and each twilight band it may cross, text at least 4.5:1, neighbouring bands
// at least 1.4:1 against each other, and hour lines apart from date lines in lightness.
#include "chart/chart_style.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace heliotab::chart {
namespace {

constexpr double kLeastForGraphics = 3.0;
constexpr double kLeastForText = 4.5;
constexpr double kLeastBetweenBands = 1.4;

// The bands a chart draws below the horizon, from the horizon down; the night beyond them is
// never drawn (a chart's lowest edge is at -18 degrees), so only its step from the last band is
// checked.
const std::vector<std::string> kBands = {".civil", ".nautical", ".astronomical"};
const std::string kNight = ".night";

// A scheme's rules: selector -> property -> value.
using Rules = std::map<std::string, std::map<std::string, std::string>>;

Rules rulesOf(const std::string& css) {
  Rules rules;
  static const std::regex rule(R"(([^{}]+)\{([^{}]*)\})");
  static const std::regex declaration(R"(([a-z-]+):([^;]+))");
  for (std::sregex_iterator r(css.begin(), css.end(), rule), end; r != end; ++r) {
    const std::string selector = std::regex_replace((*r)[1].str(), std::regex(R"(^\s+|\s+$)"), "");
    const std::string body = (*r)[2].str();
    for (std::sregex_iterator d(body.begin(), body.end(), declaration); d != end; ++d) {
      rules[selector][(*d)[1].str()] = (*d)[2].str();
    }
  }
  return rules;
}

struct Scheme {
  std::string name;
  Rules rules;
};

// The light rules stand first; the dark ones inside the media query for the dark preference.
std::vector<Scheme> schemes() {
  std::string css = styleSheet();
  const std::string query = "@media (prefers-color-scheme: dark) {";
  const std::size_t at = css.find(query);
  EXPECT_NE(at, std::string::npos) << css;
  const std::size_t end = css.rfind('}');
  return {{"light", rulesOf(css.substr(0, at))},
          {"dark", rulesOf(css.substr(at + query.size(), end - at - query.size()))}};
}

double channel(int byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const std::string& colour) {
  EXPECT_TRUE(std::regex_match(colour, std::regex("#[0-9a-f]{6}"))) << colour;
  auto byte = [&colour](int at) { return std::stoi(colour.substr(at, 2), nullptr, 16); };
  return 0.2126 * channel(byte(1)) + 0.7152 * channel(byte(3)) + 0.0722 * channel(byte(5));
}

double contrast(const std::string& a, const std::string& b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string colourOf(const Scheme& s, const std::string& selector, const std::string& property) {
  const auto rule = s.rules.find(selector);
  if (rule == s.rules.end() || rule->second.count(property) == 0) {
    ADD_FAILURE() << s.name << ": no " << property << " for " << selector;
    return "#000000";
  }
  return rule->second.at(property);
}

// The page and the bands, each with its colour: what a line or a text may lie on.
std::vector<std::pair<std::string, std::string>> grounds(const Scheme& s) {
  std::vector<std::pair<std::string, std::string>> found = {
      {".page", colourOf(s, ".page", "fill")}};
  for (const std::string& band : kBands) {
    found.emplace_back(band, colourOf(s, band, "fill"));
  }
  return found;
}

void expectAtLeast(double least, const Scheme& s, const std::string& what,
                   const std::string& colour, const std::string& ground,
                   const std::string& groundColour) {
  const double ratio = contrast(colour, groundColour);
  EXPECT_GE(ratio, least) << s.name << ": " << what << " " << colour << " on " << ground << " "
                          << groundColour << " is " << ratio << ":1";
}

TEST(ChartStyle, EveryLineAndMarkStandsOutFromThePageAndTheBands) {
  for (const Scheme& s : schemes()) {
    const std::string page = colourOf(s, ".page", "fill");
    int checked = 0;
    for (const auto& [selector, properties] : s.rules) {
      // The page, the bands and the halo that gives texts the page's colour are grounds.
      if (selector == ".page" || selector == ".halo" || selector == "text" || selector == kNight ||
          std::count(kBands.begin(), kBands.end(), selector) != 0) {
        continue;
      }
      for (const char* property : {"stroke", "fill"}) {
        const auto value = properties.find(property);
        // A mark filled with the page is seen by its outline.
        if (value == properties.end() || value->second[0] != '#' || value->second == page) {
          continue;
        }
        ++checked;
        for (const auto& [ground, groundColour] : grounds(s)) {
          expectAtLeast(kLeastForGraphics, s, selector + " " + property, value->second, ground,
                        groundColour);
        }
      }
    }
    EXPECT_GT(checked, 0) << s.name << ": no line colours found";
  }
}

TEST(ChartStyle, TextIsReadableOnThePageAndTheBands) {
  for (const Scheme& s : schemes()) {
    for (const auto& [ground, groundColour] : grounds(s)) {
      expectAtLeast(kLeastForText, s, "text", colourOf(s, "text", "fill"), ground, groundColour);
    }
  }
}

TEST(ChartStyle, NeighbouringBandsAndTheTwoKindsOfLineAreToldApart) {
  for (const Scheme& s : schemes()) {
    std::vector<std::string> ladder = kBands;
    ladder.push_back(kNight);
    for (std::size_t i = 1; i < ladder.size(); ++i) {
      expectAtLeast(kLeastBetweenBands, s, ladder[i - 1], colourOf(s, ladder[i - 1], "fill"),
                    ladder[i], colourOf(s, ladder[i], "fill"));
    }
    // Hour lines and date lines cross each other everywhere on a year chart; in grey print and
    // for a reader who cannot tell their hues, their lightness tells them apart.
    expectAtLeast(kLeastBetweenBands, s, ".hour-line", colourOf(s, ".hour-line", "stroke"),
                  ".date-line", colourOf(s, ".date-line", "stroke"));
  }
}

}  // namespace
}  // namespace heliotab::chart
