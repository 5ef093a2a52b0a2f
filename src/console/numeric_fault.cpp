// Fault reports and checked stores.
#include "console/numeric_fault.hpp"

#include "console/program_exit.hpp"

namespace heliotab::console {
namespace {

template <class Real>
Real checkedStore(Console& console, double value) {
  const arithmetic::Stored<Real> stored = arithmetic::storedAs<Real>(value);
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

}  // namespace heliotab::console
