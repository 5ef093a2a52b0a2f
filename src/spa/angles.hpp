// Degrees and radians for the modern sun, and the wrap of an angle into one turn.
#pragma once

#include <cmath>
#include <numbers>

namespace heliotab::spa {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

constexpr double radiansOf(double degrees) {
  return degrees * kRadiansPerDegree;
}

constexpr double degreesOf(double radians) {
  return radians / kRadiansPerDegree;
}

// The angle in 0 <= result < 360.
inline double wrapDegrees(double degrees) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0.0) {
    turn += 360.0;
  }
  return turn;
}

}  // namespace heliotab::spa
