// The parts every sun-path chart is written from: the document's opening with its title,
// description and style sheet; the twilight bands, the grid and the horizon of either
// projection; lines as polylines; the legend and the caption, both laid out to fit the canvas.
//
// The root element names how the chart maps, so that a reader of the document can take any
// point back to azimuth and elevation:
//   data-projection="cylindrical": data-plot-left, -top, -width, -height (drawing units),
//     data-azimuth-min and data-azimuth-max (left to right, the equator side in the middle;
//     an azimuth a maps to a + 360 k in that range), data-elevation-min and -max (bottom to top);
//   data-projection="polar": data-centre-x, data-centre-y, data-radius (drawing units) and
//     data-elevation-min at that radius; the zenith at the centre, the distance from it linear
//     in elevation, north up and east to the right; a point below data-elevation-min is drawn
//     on the outer ring.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_frame.hpp"
#include "chart/label_space.hpp"

namespace heliotab::chart {

inline constexpr double kCanvasWidth = 1000.0;
inline constexpr double kMargin = 24.0;

// "<svg ...>" with the mapping attributes, <title>, <desc>, the style sheet and the page.
std::string documentOpen(const ChartFrame& frame, double height, std::string_view title,
                         std::string_view description, std::string_view subtitle);

// The twilight bands, the grid with its degree labels, and the horizon; the labels it writes on
// the plot's square (a polar chart's azimuths) are taken in `space`.
std::string chartGround(const ChartFrame& frame, LabelSpace& space);

// The polar rings' degrees, where no line crosses them.
std::string ringLabels(const ChartFrame& frame, LabelSpace& space);

// Registers the horizon, which no text may sit on, with the label space.
void addHorizon(const ChartFrame& frame, LabelSpace& space);

// The plot's clip path ("url(#plot)") and the box texts on the plot stay in.
std::string plotClip(const ChartFrame& frame);
Box plotBounds(const ChartFrame& frame);

// The clip path ("url(#sky)") of the sky above the horizon, for charts that draw no line below
// it, and the parts of a run of points that lie above the horizon.
std::string skyClip(const ChartFrame& frame);
std::vector<std::vector<Point>> skyParts(const ChartFrame& frame, const std::vector<Point>& run);

// A line's pieces as <polyline class="path-piece"> with their edge steps as
// <line class="wrap-join">, each with `classes`.
std::string linePieces(const std::vector<LinePiece>& pieces, std::string_view classes);
// The points of the pieces and their edge steps, for the label space.
std::vector<std::vector<Point>> pieceRuns(const std::vector<LinePiece>& pieces);

// A <text> of the plot's labels, with a halo of the page's colour so that a grid line under it
// does not cut it.
std::string labelText(double x, double y, std::string_view text, double fontSize, Anchor anchor,
                      std::string_view extra = "");

// A text tried at several places near a point; the first that fits is kept.
struct Offset {
  double dx;
  double dy;
  Anchor anchor;
};

// The label at the first offset from `at` where it touches no line, its own included, else at
// the first where only its own line (`owner`) passes; empty where none fits.
std::string placeLabel(LabelSpace& space, const Point& at, const std::vector<Offset>& offsets,
                       const std::string& text, double fontSize, int owner);

// The frame of a chart of the request's projection that shows `span`: a cylindrical one with
// the equator side in the middle, or a polar one that always reaches the zenith.
ChartFrame frameFor(const ChartRequest& request, ElevationSpan span);

// The text broken at blanks into lines no wider than `width`.
std::vector<std::string> wrapText(std::string_view text, double fontSize, double width);

// A legend of swatches and texts, in rows across the canvas.
enum class Swatch { kLine, kDot, kTriangle, kBand, kNone };
struct LegendEntry {
  Swatch swatch = Swatch::kNone;
  std::string classes;  // the swatch's classes: "line path-2", "civil"
  std::string text;
};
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

// Negative numbers with a true minus, as on the axes.
std::string signedDegrees(double degrees);

}  // namespace heliotab::chart
