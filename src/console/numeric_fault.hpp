// The arithmetic's own fault reports: a value too large for its variable (code 31, reported and
// clamped, the run goes on) and a division by zero (code 32, reported, the run ends with 2).
#pragma once

#include <cmath>
#include <limits>

#include "console/console.hpp"

namespace heliotab::console {

inline constexpr int kOverflowFault = 31;
inline constexpr int kDivideByZeroFault = 32;
inline constexpr int kFaultExitStatus = 2;

// Writes "errno=<code>" and the fault's text at the cursor; code 32 then ends the run.
void reportNumericFault(Console& console, int code);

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

// A value stored into a binary64 variable: beyond the largest finite value it is reported and
// clamped; below the smallest normal value it becomes a zero of the same sign.
double storeDouble(Console& console, double value);
// The same for a binary32 variable.
float storeFloat(Console& console, double value);

// A division by a computed zero: the formulas throw it, the run reports it where the cursor
// stands (code 32) and ends with status 2.
struct DivisionByZero {};

// A division whose divisor is computed: a zero divisor throws DivisionByZero.
double divide(double dividend, double divisor);

// Runs `compute` and gives its result; a division by zero inside it is reported on `console`
// (code 32), which ends the run.
template <class Compute>
auto reportingFaults(Console& console, Compute&& compute) {
  try {
    return compute();
  } catch (const DivisionByZero&) {
    reportNumericFault(console, kDivideByZeroFault);
    throw;
  }
}

// A square root that gives a negative argument back unchanged, as the arithmetic here does.
double squareRoot(double value);

}  // namespace heliotab::console
