// The sun-path diagram's colours: its own page, ink, grid and night, and each date's colour and
// dash pattern.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace heliotab::present {

// A light page of its own, so that the chart reads the same on light and dark pages.
inline constexpr std::string_view kChartBackground = "#fbfbf8";
inline constexpr std::string_view kChartInk = "#1a1a1a";
inline constexpr std::string_view kChartGrid = "#d0d0d0";
inline constexpr std::string_view kChartNight = "#2b3a67";

// Each date's colour and dash pattern; consecutive dates differ in both, and no two of the first
// 35 dates share both.
struct PathStyle {
  std::string_view colour;
  std::string_view dashes;  // empty for a solid line
};

PathStyle pathStyleFor(std::size_t dayIndex);

// The stroke attributes of a line in that style.
std::string strokeOf(const PathStyle& style, double width);

}  // namespace heliotab::present
