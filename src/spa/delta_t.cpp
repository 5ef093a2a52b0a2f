// The pieces of the fit, each with its own origin year t; they join to within a fraction of a
// second at their ends.
#include "spa/delta_t.hpp"

namespace heliotab::spa {

double deltaTSeconds(double year) {
  const double y = year;
  if (y < 1860.0) {
    const double t = y - 1800.0;
    return 13.72 +
           t * (-0.332447 +
                t * (0.0068612 +
                     t * (0.0041116 +
                          t * (-0.00037436 +
                               t * (0.0000121272 + t * (-0.0000001699 + t * 0.000000000875))))));
  }
  if (y < 1900.0) {
    const double t = y - 1860.0;
    return 7.62 +
           t * (0.5737 + t * (-0.251754 + t * (0.01680668 + t * (-0.0004473624 + t / 233174.0))));
  }
  if (y < 1920.0) {
    const double t = y - 1900.0;
    return -2.79 + t * (1.494119 + t * (-0.0598939 + t * (0.0061966 + t * -0.000197)));
  }
  if (y < 1941.0) {
    const double t = y - 1920.0;
    return 21.20 + t * (0.84493 + t * (-0.076100 + t * 0.0020936));
  }
  if (y < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
  }
  if (y < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
  }
  if (y < 2005.0) {
    const double t = y - 2000.0;
    return 63.86 +
           t * (0.3345 + t * (-0.060374 + t * (0.0017275 + t * (0.000651814 + t * 0.00002373599))));
  }
  if (y < 2050.0) {
    const double t = y - 2000.0;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (y - 1820.0) / 100.0;
  if (y < 2150.0) {
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
  }
  return -20.0 + 32.0 * u * u;
}

double deltaTSecondsAt(std::chrono::sys_seconds moment) {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(moment)};
  const double year =
      static_cast<int>(date.year()) + (static_cast<unsigned>(date.month()) - 0.5) / 12.0;
  return deltaTSeconds(year);
}

}  // namespace heliotab::spa
