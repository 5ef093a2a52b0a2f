// Fault reports, checked stores and the checked division.
#include "console/numeric_fault.hpp"

#include <cmath>

#include "console/program_exit.hpp"

namespace heliotab::console {
namespace {

template <class Real>
Real checkedStore(Console& console, double value) {
  const Stored<Real> stored = storedAs<Real>(value);
  if (stored.overflow) {
    reportNumericFault(console, kOverflowFault);
  }
  return stored.value;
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
