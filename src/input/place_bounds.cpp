// Bounds written back as the shortest decimal of their value.
#include "input/place_bounds.hpp"

#include <charconv>

namespace heliotab::input {

std::string boundText(double bound) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, bound);
  return std::string(digits, result.ptr);
}

}  // namespace heliotab::input
