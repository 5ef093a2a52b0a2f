// The day wrap, one day at a time, in the order the formulas' rounding depends on.
#include "arithmetic/day_wrap.hpp"

namespace heliotab::arithmetic {

int wrapIntoDay(double& hour) {
  int days = 0;
  while (hour > 24) {
    hour = hour - 24;
    ++days;
  }
  while (hour < 0) {
    hour = hour + 24;
    --days;
  }
  return days;
}

}  // namespace heliotab::arithmetic
