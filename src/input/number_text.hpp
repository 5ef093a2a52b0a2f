// The number text of a real: blanks, an optional sign, digits with at most one decimal point,
// then an optional exponent. Shared by the "%f" read and the latitude and longitude switches.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.hpp"

namespace heliotab::input {

struct NumberText {
  // Characters taken, from the start of the text given.
  std::size_t length = 0;
  // The value the text spells, already through the binary64 store (so 1e400 was reported and
  // clamped there); 0 when no digit stands before the exponent.
  double value = 0.0;
};

// Reads the number text at the start of `text`; `text` ends at its first NUL or its end.
NumberText readNumberText(console::Console& console, std::string_view text);

}  // namespace heliotab::input
