// The typographic signs the charts write: the degree sign, the true minus and the middle dot
// that separates the parts of a subtitle or a date line's two months.
#pragma once

#include <string_view>

namespace heliotab::chart {

inline constexpr std::string_view kDegree = "\xC2\xB0";
inline constexpr std::string_view kMinus = "\xE2\x88\x92";
inline constexpr std::string_view kMiddleDot = "\xC2\xB7";

}  // namespace heliotab::chart
