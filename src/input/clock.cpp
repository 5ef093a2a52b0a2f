// Reading the system's local time.
#include "input/clock.hpp"

#include <ctime>

namespace heliotab::input {

ClockReading SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    return ClockReading{};
  }
  return ClockReading{local.tm_hour, local.tm_min,     local.tm_sec,
                      local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace heliotab::input
