// Fault reports, checked stores and the checked division.
#include "console/numeric_fault.hpp"

#include <cmath>
#include <limits>

#include "console/program_exit.hpp"

namespace heliotab::console {
namespace {

template <class Real>
Real checkedStore(Console& console, double value) {
  constexpr Real kLargest = std::numeric_limits<Real>::max();
  const double magnitude = std::fabs(value);
  if (magnitude > static_cast<double>(kLargest)) {
    reportNumericFault(console, kOverflowFault);
    return std::copysign(kLargest, static_cast<Real>(value));
  }
  if (magnitude < static_cast<double>(std::numeric_limits<Real>::min())) {
    return std::copysign(Real{0}, static_cast<Real>(value));
  }
  return static_cast<Real>(value);
}

}  // namespace

void reportNumericFault(Console& console, int code) {
  console.writeText("errno=%d%s", code,
                    code == kOverflowFault ? "  *Overflow*" : "  *Divide by Zero*");
  if (code == kDivideByZeroFault) {
    console.writeText("\n");
    throw ProgramExit{kFaultExitStatus};
  }
}

double storeDouble(Console& console, double value) {
  return checkedStore<double>(console, value);
}

float storeFloat(Console& console, double value) {
  return checkedStore<float>(console, value);
}

double divide(double dividend, double divisor) {
  if (divisor == 0.0) {
    throw DivisionByZero{};
  }
  return dividend / divisor;
}

double squareRoot(double value) {
  return value < 0.0 ? value : std::sqrt(value);
}

}  // namespace heliotab::console
