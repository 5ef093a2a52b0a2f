// What the accuracy tables gather: the spread of a model's differences from a reference (its RMS
// and largest), and the groups they are gathered by (the year of a moment, a band of latitude).
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>

#include "almanac/sun_model.hpp"

namespace accuracy {

struct Spread {
  double sumOfSquares = 0;
  double largest = 0;
  int count = 0;
  void add(double d) {
    sumOfSquares += d * d;
    largest = std::max(largest, std::fabs(d));
    ++count;
  }
  double rms() const { return count ? std::sqrt(sumOfSquares / count) : 0; }
};

inline int yearOf(heliotab::almanac::UtcMoment moment) {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(moment)};
  return static_cast<int>(date.year());
}

// The band of latitude the position tables are gathered by.
inline const char* positionBandOf(double latitude) {
  const double a = std::fabs(latitude);
  if (a < 30)
    return "latitudes 0-30 N and S";
  if (a < 60)
    return "latitudes 30-60 N and S";
  return "latitudes 60-80 N and S";
}

}  // namespace accuracy
