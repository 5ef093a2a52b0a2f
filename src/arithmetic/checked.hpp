// The formulas' checked arithmetic: what a store into a binary32 or binary64 variable keeps, a
// division whose zero divisor is a fault, and the square root that passes a negative argument
// through. Nothing here reports; console/numeric_fault reports what these detect.
#pragma once

#include <cmath>
#include <limits>

namespace heliotab::arithmetic {

// What a variable of type Real holds after `value` is stored into it: beyond the largest finite
// value that value with the sign (an overflow); below the smallest normal value a zero of the
// same sign.
template <class Real>
struct Stored {
  Real value;
  bool overflow;
};

template <class Real>
Stored<Real> storedAs(double value) {
  constexpr Real kLargest = std::numeric_limits<Real>::max();
  const double magnitude = std::fabs(value);
  if (magnitude > static_cast<double>(kLargest)) {
    return {std::copysign(kLargest, static_cast<Real>(value)), true};
  }
  if (magnitude < static_cast<double>(std::numeric_limits<Real>::min())) {
    return {std::copysign(Real{0}, static_cast<Real>(value)), false};
  }
  return {static_cast<Real>(value), false};
}

// A division by a computed zero: the formulas throw it, and the caller decides how it is told
// (the interactive run reports code 32 where the cursor stands and ends with status 2).
struct DivisionByZero {};

// A division whose divisor is computed: a zero divisor throws DivisionByZero.
double divide(double dividend, double divisor);

// A square root that gives a negative argument back unchanged, as the arithmetic here does.
double squareRoot(double value);

}  // namespace heliotab::arithmetic
