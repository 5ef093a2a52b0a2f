// The parts every sun-path chart is written from: the document's opening with its title,
// description and style sheet; the twilight bands, the grid and the horizon of either
// projection; lines as polylines; the legend and the caption, both laid out to fit the canvas.
//
// The root element names how the chart maps, so that a reader of the document can take any
// point back to azimuth and elevation:
//   data-projection="cylindrical": data-plot-left, -top, -width, -height (drawing units),
//     data-azimuth-min and data-azimuth-max (left to right, the equator side in the middle;
//     an azimuth a maps to a + 360 k in that range), data-elevation-min and -max (bottom to top);
//   data-projection="polar": data-centre-x, data-centre-y, data-radius (drawing units),
//     data-elevation-min at that radius and data-elevation-max at the centre (90, the zenith,
//     but for the twilight of a sun that never rises); the distance from the centre linear in
//     elevation, north up and east to the right; a point below data-elevation-min is drawn on
//     the outer ring;
//   data-projection="stereographic": the same attributes, data-elevation-max always 90, the
//     distance from the centre data-radius * tan((90 - e) / 2) / tan((90 - min) / 2).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_frame.hpp"
#include "chart/chart_symbols.hpp"
#include "chart/label_space.hpp"

namespace heliotab::chart {

inline constexpr double kCanvasWidth = 1000.0;
inline constexpr double kMargin = 24.0;

// "<svg ...>" with the mapping attributes, <title>, <desc>, the style sheet and the page.
std::string documentOpen(const ChartFrame& frame, double height, std::string_view title,
                         std::string_view description, std::string_view subtitle);

// The twilight bands, the grid, the horizon, and a cylindrical chart's axes with their degrees
// (a polar chart's azimuths and rings are labels of its model).
std::string chartGround(const ChartFrame& frame);

// Registers the horizon, which no text may sit on, with the label space.
void addHorizon(const ChartFrame& frame, LabelSpace& space);

// The plot's clip path ("url(#plot)"), and the box the plot's labels stay in: the plot's
// rectangle, or the square about a polar chart's outer ring with a margin.
std::string plotClip(const ChartFrame& frame);
Box plotBounds(const ChartFrame& frame);

// The clip paths of the sky, for charts that draw no line below the horizon: "url(#sky)" above
// the horizon, and "url(#sun-up)" down to the frame's sunUpElevation, where the sun is up; and
// the parts of a run of points that lie above an elevation.
std::string skyClips(const ChartFrame& frame);
std::vector<std::vector<Point>> skyParts(const ChartFrame& frame, const std::vector<Point>& run,
                                         double elevation);

// A line's pieces as <polyline class="path-piece"> with their edge steps as
// <line class="wrap-join">, each with `classes`.
std::string linePieces(const std::vector<LinePiece>& pieces, std::string_view pieceClass,
                       std::string_view classes);
// The points of the pieces and their edge steps, for the label space.
std::vector<std::vector<Point>> pieceRuns(const std::vector<LinePiece>& pieces);

// The frame of a chart of the request's projection that shows `span`: a cylindrical one with
// `centre` in the middle, or a polar one that always reaches the zenith.
ChartFrame frameFor(const ChartRequest& request, ElevationSpan span, double centre);

// The caption's sentence on a cylindrical chart's middle where it is not plainly the equator
// side (in the tropics, or as --centre asks), else empty.
std::string centreSentence(const ChartRequest& request, const ChartFrame& frame);

// The text broken at blanks into lines no wider than `width`.
std::vector<std::string> wrapText(std::string_view text, double fontSize, double width);

// A legend of swatches and texts, in rows across the canvas.
// kSkyline: a little silhouette, a <path> as the skyline is.
enum class Swatch { kLine, kDot, kTriangle, kBand, kSkyline, kNone };
struct LegendEntry {
  Swatch swatch = Swatch::kNone;
  std::string classes;  // the swatch's classes: "line path-2", "civil"
  std::string text;
};
// The elevations of the grid and its degrees: the twilight levels (−18°, −12°, −6°) that the
// chart reaches below the horizon, then every 10° up from it (to 80° on a polar chart, whose
// centre is the zenith).
std::vector<double> gridLevels(const ChartFrame& frame);

// The twilight bands' entries: "civil twilight (0° to −6°)", "nautical (to −12°)", ...
// Only the bands the frame reaches.
std::vector<LegendEntry> bandLegend(const ChartFrame& frame);
// The legend's elements from `top` down; `bottom` gets where it ends.
std::string legendBlock(const std::vector<LegendEntry>& entries, double top, double& bottom);

// The caption's paragraphs, each wrapped to the canvas, from `top` down.
std::string captionBlock(const std::vector<std::string>& paragraphs, double top, double& bottom);

// What stands below the plot, the legend and then the caption, and the canvas height they need.
struct ChartFoot {
  std::string text;
  double height = 0.0;
};
ChartFoot chartFoot(const ChartFrame& frame, const std::vector<LegendEntry>& legend,
                    const std::vector<std::string>& caption);

// "N", "E", "S", "W" at the cardinal points, else the azimuth's degrees: "30°".
std::string azimuthText(int azimuth);
// Negative numbers with a true minus, as on the axes.
std::string signedDegrees(double degrees);

}  // namespace heliotab::chart
