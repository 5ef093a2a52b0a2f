// Reading the system's local time.
#include "input/clock.hpp"

#include <ctime>

namespace heliotab::input {

namespace {

// The broken-down local time of `t`, through the C runtime's reentrant call: localtime_r on
// POSIX, localtime_s on Windows (whose runtime reads TZ, where set, as "EST5EDT"-style rules).
bool localTime(std::time_t t, std::tm& local) {
#ifdef _WIN32
  return localtime_s(&local, &t) == 0;
#else
  return localtime_r(&t, &local) != nullptr;
#endif
}

}  // namespace

ClockReading SystemClock::now() const {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  if (!localTime(t, local)) {
    return ClockReading{};
  }
  return ClockReading{local.tm_hour, local.tm_min,     local.tm_sec,
                      local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace heliotab::input
