// Fuzzes the skyline file's reader over arbitrary contents. What it checks:
// - an error is one line of printable ASCII that names the file first, whatever bytes it holds;
// - a profile read has points in increasing azimuth from 0 to 360 and elevations from -90 to 90,
//   and its elevation anywhere, across north too, lies within the elevations of its points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "chart/horizon_profile.hpp"

namespace {

using namespace heliotab;

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

void checkProfile(const chart::HorizonProfile& profile) {
  require(!profile.points.empty());
  double lowest = 90.0;
  double highest = -90.0;
  for (std::size_t i = 0; i < profile.points.size(); ++i) {
    const chart::HorizonPoint& p = profile.points[i];
    require(p.azimuth >= 0.0 && p.azimuth <= 360.0);
    require(p.elevation >= -90.0 && p.elevation <= 90.0);
    require(i == 0 || profile.points[i - 1].azimuth <= p.azimuth);
    lowest = std::min(lowest, p.elevation);
    highest = std::max(highest, p.elevation);
  }
  for (double azimuth = -360.0; azimuth <= 720.0; azimuth += 7.5) {
    const double elevation = profile.elevationAt(azimuth);
    require(std::isfinite(elevation) && elevation >= lowest - 1e-9 && elevation <= highest + 1e-9);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const chart::HorizonProfileResult result = chart::parseHorizonProfile(text, "sky.txt");
  if (!result.error.empty()) {
    require(result.error.rfind("sky.txt: ", 0) == 0);
    for (const char c : result.error) {
      require(c >= 0x20 && c < 0x7f);
    }
    return 0;
  }
  checkProfile(result.profile);
  return 0;
}
