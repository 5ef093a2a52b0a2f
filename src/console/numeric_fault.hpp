// The arithmetic's own fault reports: a value too large for its variable (code 31, reported and
// clamped, the run goes on) and a division by zero (code 32, reported, the run ends with 2).
#pragma once

#include "arithmetic/checked.hpp"
#include "console/console.hpp"

namespace heliotab::console {

inline constexpr int kOverflowFault = 31;
inline constexpr int kDivideByZeroFault = 32;
inline constexpr int kFaultExitStatus = 2;

// Writes "errno=<code>" and the fault's text at the cursor; code 32 then ends the run.
void reportNumericFault(Console& console, int code);

// A value stored into a binary64 variable: beyond the largest finite value it is reported and
// clamped; below the smallest normal value it becomes a zero of the same sign.
double storeDouble(Console& console, double value);
// The same for a binary32 variable.
float storeFloat(Console& console, double value);

// Runs `compute` and gives its result; a division by zero inside it is reported on `console`
// (code 32), which ends the run.
template <class Compute>
auto reportingFaults(Console& console, Compute&& compute) {
  try {
    return compute();
  } catch (const arithmetic::DivisionByZero&) {
    reportNumericFault(console, kDivideByZeroFault);
    throw;
  }
}

}  // namespace heliotab::console
