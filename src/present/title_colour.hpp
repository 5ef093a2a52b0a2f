// The colour of the program's name wherever it is highlighted: the title screen and the about
// and help pages.
#pragma once

#include <cstdint>

namespace heliotab::present {

// The attribute of the highlighted program name: blinking bright white on magenta.
inline constexpr std::uint8_t kNameAttribute = 223;

}  // namespace heliotab::present
