// The two projections and the breaks at a cylindrical chart's edges.
#include "chart/chart_frame.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chart/twilight_bands.hpp"

namespace heliotab::chart {
namespace {

double toRadians(double degrees) {
  return degrees * std::numbers::pi / 180.0;
}

}  // namespace

double ChartFrame::fromLeft(double azimuth) const {
  double a = std::fmod(azimuth - centreAzimuth + 180.0, 360.0);
  if (a < 0.0) {
    a += 360.0;
  }
  return a;
}

double ChartFrame::radius(double elevation) const {
  const double outer = width / 2;
  if (projection == Projection::kStereographic) {
    return std::tan(toRadians(90.0 - elevation) / 2) /
           std::tan(toRadians(90.0 - bottomElevation) / 2) * outer;
  }
  return std::max(0.0, topElevation - elevation) / (topElevation - bottomElevation) * outer;
}

Point ChartFrame::at(double azimuth, double elevation) const {
  if (round()) {
    // Below the outer ring a point stays on it, at its azimuth: drawn further out, a step under
    // the nadir would run as a straight line across the whole chart.
    const Point c = centre();
    const double r = radius(std::max(elevation, bottomElevation));
    const double a = toRadians(azimuth);
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
  }
  return {left + fromLeft(azimuth) / 360.0 * width,
          top + (topElevation - elevation) / (topElevation - bottomElevation) * height};
}

void fitElevations(ChartFrame& frame, const ElevationSpan& span) {
  frame.bottomElevation =
      std::max(twilightBands()[2].lower, std::floor(std::min(0.0, span.lowest)));
  // Room above the highest point for the labels that sit over it, and at least five degrees
  // above the horizon so that a sun that never rises still shows where it would.
  const double wanted = std::max(5.0, span.highest + 8.0);
  const double grain = wanted <= 20.0 ? 5.0 : 10.0;
  frame.topElevation = std::min(90.0, std::ceil(wanted / grain) * grain);
}

double equatorSideAzimuth(double latitude) {
  return latitude < 0.0 ? 0.0 : 180.0;
}

double noonSideAzimuth(const SkyLine& path, double latitude) {
  const SkyPoint* top = nullptr;
  for (const SkyPoint& p : path) {
    if (top == nullptr || p.elevation > top->elevation) {
      top = &p;
    }
  }
  if (top == nullptr) {
    return equatorSideAzimuth(latitude);
  }
  return top->azimuth > 90.0 && top->azimuth < 270.0 ? 180.0 : 0.0;
}

std::vector<LinePiece> projectLine(const ChartFrame& frame, const SkyLine& line) {
  std::vector<LinePiece> pieces;
  if (line.empty()) {
    return pieces;
  }
  pieces.emplace_back();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const SkyPoint& p = line[i];
    if (i > 0 && frame.projection == Projection::kCylindrical) {
      const SkyPoint& q = line[i - 1];
      const double from = frame.fromLeft(q.azimuth);
      const double to = frame.fromLeft(p.azimuth);
      if (std::fabs(to - from) > 180.0) {
        // The short way round crosses the edge: meet it on the straight step between the two.
        const double unwrapped = to > from ? to - 360.0 : to + 360.0;
        const double edge = unwrapped > from ? 360.0 : 0.0;
        const double t = (edge - from) / (unwrapped - from);
        const double elevation = q.elevation + t * (p.elevation - q.elevation);
        const double yEdge = frame.at(frame.centreAzimuth, elevation).y;
        const double leaveX = frame.left + edge / 360.0 * frame.width;
        const double enterX = frame.left + (360.0 - edge) / 360.0 * frame.width;
        LinePiece& last = pieces.back();
        last.leave = {last.points.back(), {leaveX, yEdge}};
        last.enter = {{enterX, yEdge}, frame.at(p.azimuth, p.elevation)};
        pieces.emplace_back();
      }
    }
    // On a polar chart a step between two points below the outer ring is not drawn: both lie on
    // the ring, and under the nadir the step would be a chord across the chart.
    if (i > 0 && frame.round() && line[i - 1].elevation < frame.bottomElevation &&
        p.elevation < frame.bottomElevation) {
      pieces.emplace_back();
    }
    pieces.back().points.push_back(frame.at(p.azimuth, p.elevation));
  }
  return pieces;
}

}  // namespace heliotab::chart
