// The sun-path diagram's scales, the breaks at north and the horizon crossings.
#include "present/sun_path_chart.hpp"

#include <algorithm>
#include <cmath>

namespace heliotab::present {

double chartBottomElevation(const SunPathChart& chart) {
  double lowest = 0.0;
  for (const SunPathDay& day : chart.days) {
    for (const SunPathRow& row : day.rows) {
      lowest = std::min(lowest, row.elevation);
    }
  }
  return std::max(kLowestChartElevation, std::floor(lowest));
}

bool wrapsAcrossNorth(double fromAzimuth, double toAzimuth) {
  return std::fabs(toAzimuth - fromAzimuth) > 180.0;
}

std::vector<PathPiece> splitAtNorthWrap(const std::vector<SunPathRow>& rows) {
  std::vector<PathPiece> pieces;
  if (rows.empty()) {
    return pieces;
  }
  PathPiece piece;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (wrapsAcrossNorth(rows[i - 1].azimuth, rows[i].azimuth)) {
      piece.last = i - 1;
      pieces.push_back(piece);
      piece.first = i;
    }
  }
  piece.last = rows.size() - 1;
  pieces.push_back(piece);
  return pieces;
}

namespace {

// The next row's azimuth on the same side of north as the row before, so that a step across
// north is a short step (359 to 361, or 1 to -1).
double unwrappedAzimuth(double fromAzimuth, double toAzimuth) {
  if (toAzimuth - fromAzimuth > 180.0) {
    return toAzimuth - 360.0;
  }
  if (fromAzimuth - toAzimuth > 180.0) {
    return toAzimuth + 360.0;
  }
  return toAzimuth;
}

}  // namespace

double elevationAtNorthEdge(const SunPathRow& from, const SunPathRow& to) {
  const double toAzimuth = unwrappedAzimuth(from.azimuth, to.azimuth);
  const double edge = toAzimuth > from.azimuth ? 360.0 : 0.0;
  if (toAzimuth == from.azimuth) {
    return from.elevation;
  }
  const double t = (edge - from.azimuth) / (toAzimuth - from.azimuth);
  return from.elevation + t * (to.elevation - from.elevation);
}

bool aboveHorizon(double elevation) {
  return !std::signbit(elevation);
}

std::vector<HorizonCrossing> horizonCrossings(const std::vector<SunPathRow>& rows) {
  std::vector<HorizonCrossing> crossings;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const SunPathRow& from = rows[i - 1];
    const SunPathRow& to = rows[i];
    const bool fromUp = aboveHorizon(from.elevation);
    if (fromUp == aboveHorizon(to.elevation)) {
      continue;
    }
    const double t = (0.0 - from.elevation) / (to.elevation - from.elevation);
    double azimuth = from.azimuth + t * (unwrappedAzimuth(from.azimuth, to.azimuth) - from.azimuth);
    if (azimuth < 0.0) {
      azimuth += 360.0;
    } else if (azimuth >= 360.0) {
      azimuth -= 360.0;
    }
    crossings.push_back({i - 1, azimuth, !fromUp});
  }
  return crossings;
}

bool isWholeHour(std::string_view zoneTime) {
  return zoneTime.size() >= 3 && zoneTime.substr(zoneTime.size() - 3) == ":00";
}

}  // namespace heliotab::present
