// Where a direction in the sky lands on the chart: the two projections, the chart's elevation
// range, and a line's pieces between the breaks where it leaves one edge of a cylindrical chart
// and comes back at the other.
#pragma once

#include <vector>

#include "chart/chart_request.hpp"
#include "chart/sky_lines.hpp"

namespace heliotab::chart {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct ChartFrame {
  Projection projection = Projection::kCylindrical;
  // Cylindrical: the plot rectangle. Polar: the square around the outer ring.
  double left = 80.0;
  double top = 80.0;
  double width = 860.0;
  double height = 420.0;
  double bottomElevation = 0.0;  // the lowest elevation drawn: the bottom edge or outer ring
  double topElevation = 90.0;    // at the top edge, or at a polar chart's centre
  double centreAzimuth = 180.0;  // cylindrical: the azimuth in the middle
  // Where a year chart's paths of the sun end: the elevation (without refraction) of the sun's
  // centre at its sunrises and sunsets, a little under the horizon, so that a date line runs on
  // its rows to its own sunrise and sunset marks. Its hour lines end at the horizon.
  double sunUpElevation = 0.0;

  // Cylindrical: the azimuth counted from the left edge, 0 <= a < 360.
  double fromLeft(double azimuth) const;
  // Where a direction lands. On a polar chart a direction below the outer ring lands on it.
  Point at(double azimuth, double elevation) const;

  // Polar or stereographic: the zenith (or the top elevation) at the centre, the horizon a ring.
  bool round() const { return projection != Projection::kCylindrical; }
  // Round: the centre and the radius of an elevation's ring.
  Point centre() const { return {left + width / 2, top + height / 2}; }
  double radius(double elevation) const;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// Highest and lowest elevations a set of lines reaches.
struct ElevationSpan {
  double lowest = 0.0;
  double highest = 0.0;
};

// The chart's elevation range for what it must show: down to the horizon, or to the lowest
// point in whole degrees, but never below astronomical night (-18); up to the highest point and
// a little room for its labels, in tens, and at most the zenith. A sun that never rises still
// gets its twilight and the horizon above it.
void fitElevations(ChartFrame& frame, const ElevationSpan& span);

// The equator-side direction: south for a place north of the equator (or on it), north for
// one south of it.
double equatorSideAzimuth(double latitude);

// The side where the sun stands at noon on the path's date: north (0) or south (180), from its
// highest point; the equator side for an empty path.
double noonSideAzimuth(const SkyLine& path, double latitude);

// A line's points on the chart, in pieces: each piece's points are the line's, one for one; on a
// cylindrical chart a new piece starts where the line steps across the edge azimuth, on a polar
// one where it steps from a point below the outer ring to another.
struct LinePiece {
  std::vector<Point> points;
  // The step from the last point to the edge, and from the other edge to the next piece's first
  // point; empty for the last piece or on a polar chart.
  std::vector<Point> leave;
  std::vector<Point> enter;
};

std::vector<LinePiece> projectLine(const ChartFrame& frame, const SkyLine& line);

}  // namespace heliotab::chart
