// The geocentric sun evaluated in full once per UTC day and interpolated in between, for the
// tens of thousands of sights a year's table and its events ask for. The periodic terms cost
// about 7 microseconds a sight; a cubic through four daily values stays within a few millionths of
// a degree of them, since the Sun's right ascension, declination and distance and the
// nutation change smoothly over days (their quickest terms have periods of two weeks).
#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "spa/solar_position.hpp"

namespace heliotab::spa {

// What a sight needs of the geocentric sun, apart from the mean sidereal time (a polynomial,
// computed at each moment).
struct SunNode {
  double rightAscension = 0.0;            // α, degrees
  double declination = 0.0;               // δ, degrees
  double radius = 0.0;                    // R, astronomical units
  double nutationInRightAscension = 0.0;  // Δψ cos ε, degrees: ν - ν0
  double equationOfTime = 0.0;            // minutes
};

SunNode sunNodeOf(const GeocentricSun& sun);

// The nodes of the days a caller has asked about lately, kept so that a walk through a date
// evaluates each day once. Not to be shared between threads.
class SunNodes {
 public:
  // `deltaTSeconds` when given, else ΔT from its fit at each node's moment.
  explicit SunNodes(std::optional<double> deltaTSeconds) : deltaTSeconds_(deltaTSeconds) {}

  // The geocentric sun at `moment`, interpolated between the nodes of 0h UTC before and after.
  SunNode at(std::chrono::sys_seconds moment);

 private:
  const SunNode& nodeOfDay(long long day);

  struct Slot {
    long long day = 0;
    bool filled = false;
    SunNode node;
  };
  std::optional<double> deltaTSeconds_;
  std::array<Slot, 8> slots_{};
};

}  // namespace heliotab::spa
