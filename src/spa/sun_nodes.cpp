// Four nodes, the days n-1, n, n+1 and n+2 around a moment of day n, give a Lagrange cubic in
// the fraction of the day; the right ascension is unwrapped against day n's before it is
// interpolated.
#include "spa/sun_nodes.hpp"

#include <cmath>

#include "spa/angles.hpp"
#include "spa/delta_t.hpp"

namespace heliotab::spa {
namespace {

constexpr long long kSecondsPerDay = 86400;

// The cubic through the values at -1, 0, 1 and 2, at `x` in [0, 1].
double cubicThrough(const std::array<double, 4>& v, double x) {
  const double a = -x * (x - 1.0) * (x - 2.0) / 6.0;
  const double b = (x + 1.0) * (x - 1.0) * (x - 2.0) / 2.0;
  const double c = -(x + 1.0) * x * (x - 2.0) / 2.0;
  const double d = (x + 1.0) * x * (x - 1.0) / 6.0;
  return a * v[0] + b * v[1] + c * v[2] + d * v[3];
}

}  // namespace

SunNode sunNodeOf(const GeocentricSun& sun) {
  return SunNode{.rightAscension = sun.rightAscension,
                 .declination = sun.declination,
                 .radius = sun.earth.radius,
                 .nutationInRightAscension = sun.siderealTime - sun.meanSiderealTime,
                 .equationOfTime = sun.equationOfTime};
}

const SunNode& SunNodes::nodeOfDay(long long day) {
  Slot& slot = slots_[static_cast<std::size_t>(((day % 8) + 8) % 8)];
  if (!slot.filled || slot.day != day) {
    const std::chrono::sys_seconds midnight{std::chrono::seconds{day * kSecondsPerDay}};
    const double deltaT = deltaTSeconds_ ? *deltaTSeconds_ : deltaTSecondsAt(midnight);
    slot.node = sunNodeOf(geocentricSun(julianDayOf(midnight), deltaT));
    slot.day = day;
    slot.filled = true;
  }
  return slot.node;
}

SunNode SunNodes::at(std::chrono::sys_seconds moment) {
  const long long seconds = moment.time_since_epoch().count();
  long long day = seconds / kSecondsPerDay;
  if (day * kSecondsPerDay > seconds) {
    day -= 1;
  }
  const double x = static_cast<double>(seconds - day * kSecondsPerDay) / kSecondsPerDay;

  std::array<SunNode, 4> nodes;
  for (int k = 0; k < 4; ++k) {
    nodes[static_cast<std::size_t>(k)] = nodeOfDay(day - 1 + k);
  }
  const double alpha = nodes[1].rightAscension;
  const auto values = [&](auto field) {
    std::array<double, 4> v;
    for (std::size_t k = 0; k < 4; ++k) {
      v[k] = field(nodes[k]);
    }
    return v;
  };
  SunNode node;
  node.rightAscension = wrapDegrees(cubicThrough(
      values([alpha](const SunNode& n) {
        return n.rightAscension + 360.0 * std::round((alpha - n.rightAscension) / 360.0);
      }),
      x));
  node.declination = cubicThrough(values([](const SunNode& n) { return n.declination; }), x);
  node.radius = cubicThrough(values([](const SunNode& n) { return n.radius; }), x);
  node.nutationInRightAscension =
      cubicThrough(values([](const SunNode& n) { return n.nutationInRightAscension; }), x);
  node.equationOfTime = cubicThrough(values([](const SunNode& n) { return n.equationOfTime; }), x);
  return node;
}

}  // namespace heliotab::spa
