// The checked division and the square root.
#include "arithmetic/checked.hpp"

#include <cmath>

namespace heliotab::arithmetic {

double divide(double dividend, double divisor) {
  if (divisor == 0.0) {
    throw DivisionByZero{};
  }
  return dividend / divisor;
}

double squareRoot(double value) {
  return value < 0.0 ? value : std::sqrt(value);
}

}  // namespace heliotab::arithmetic
