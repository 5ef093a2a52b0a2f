// A chart as plain records, before any text is placed or any SVG written: the lines with their
// drawn pieces, the marks on them, the labels with the spots each may take, the groups that say
// which line owns which mark and label, and the legend and caption below the plot. A builder
// fills one, the placement pass chooses each label's spot, and the writer turns it into SVG.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart_frame.hpp"
#include "chart/chart_svg.hpp"
#include "chart/label_space.hpp"
#include "chart/sky_lines.hpp"

namespace heliotab::chart {

// The clip path a group's lines are drawn in: the plot; the sky above the horizon (a year
// chart's hour lines); or the sky where the sun is up, down to the frame's sunUpElevation (its
// paths of the sun, which meet their sunrise and sunset marks there).
enum class Clip { kPlot, kSky, kSunUp };

struct ChartLine {
  std::vector<LinePiece> pieces;
  std::string classes;  // "line date-line"
  // The pieces' own class: "path-piece" for the rows' points, "path-continuation" for a step
  // past them.
  std::string pieceClass = "path-piece";
  // The parts of the line that are drawn, which texts other than its own labels keep off.
  std::vector<std::vector<Point>> drawn;
};

// One way of writing a label: its rows, centred on each other, and its size.
struct LabelForm {
  std::vector<std::string> rows;
  double fontSize = 10.0;
  bool bold = false;
};

// A place a label may take: its first baseline and anchor, the form written there, the box it
// must stay in, and whether its own line may run through it there.
struct LabelSpot {
  Point at;
  Anchor anchor = Anchor::kMiddle;
  std::size_t form = 0;
  Box bounds;
  bool acrossOwnLine = false;
  // A point of its own line that a short leader joins the label to, where the label stands off
  // the line: the last resort of a label that finds no room beside its line.
  std::optional<Point> leader = std::nullopt;
};

struct ChartLabel {
  std::vector<LabelForm> forms;
  std::vector<LabelSpot> spots;     // tried in order
  std::optional<std::size_t> line;  // the line it names
  // Lines drawn on top of its own, which it names as well and may stand as near as its own:
  // the marked day's path on the date line of its date.
  std::vector<std::size_t> alongside;
  bool fixed = false;  // written at its first spot whatever it covers (the ground's azimuths)
  bool halo = true;    // a halo of the page's colour, for texts on the plot
  int priority = 0;    // lower first; labels of one priority in the model's order
  std::optional<std::size_t> chosen;  // the spot the placement pass gave it, if any
};

// A mark: a dot or a polygon with its <title>, in a <g> of its own class.
struct ChartMark {
  std::string group;  // "hour", "sunrise", "solstice sunset"
  std::string title;
  std::vector<Point> points;  // a dot's centre, or a polygon's corners
  double radius = 0.0;        // a dot's; 0 for a polygon
  std::string classes;
  std::optional<Box> keepClear;      // no text may cover it
  std::optional<std::size_t> label;  // written inside the mark's group
  bool needsLabel = false;  // drawn only with its label: a solstice's triangle with its azimuth
};

// A group in the document: its element's class and attributes, its lines drawn in its clip,
// then its marks and labels. A group without a class writes its marks bare.
struct ChartGroup {
  std::string cls;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string ariaLabel;
  Clip clip = Clip::kPlot;
  std::vector<std::size_t> lines;
  std::vector<std::size_t> marks;
  std::vector<std::size_t> labels;
};

struct ChartModel {
  ChartFrame frame;
  std::vector<ChartLine> lines;
  std::vector<ChartMark> marks;
  std::vector<ChartLabel> labels;  // placed in this order
  std::vector<std::size_t> groundLabels;
  std::vector<ChartGroup> groups;  // drawn in this order
  // The skyline's silhouette (see skyline.hpp), drawn over the groups; no label stands in it.
  std::vector<std::vector<Point>> skyline;
  std::vector<LegendEntry> legend;
  std::vector<std::string> caption;
  std::string title;
  std::string description;
  std::string subtitle;
};

// A line of the sky on the chart, with its drawn parts: inside the sky only, for `Clip::kSky`
// and `Clip::kSunUp`.
std::size_t addLine(ChartModel& model, const SkyLine& line, std::string classes, Clip clip);

// A step past a path's rows (across midnight, or to a sunrise or sunset: see sky_lines.hpp), as
// a line of the group, where there is one.
void addPathStep(ChartModel& model, ChartGroup& group, const SkyLine& step,
                 const std::string& classes, Clip clip);

// A label of one form; its spots are added after.
std::size_t addLabel(ChartModel& model, std::vector<LabelForm> forms,
                     std::optional<std::size_t> line = std::nullopt);

// Spots at offsets from a point, each in `bounds`: first where no line crosses, then where only
// its own may.
struct Offset {
  double dx;
  double dy;
  Anchor anchor;
};
void addSpotsAround(ChartLabel& label, const Point& at, const std::vector<Offset>& offsets,
                    const Box& bounds);

// Spots a short leader's length off each of the points, above, below and to either side, in
// `bounds`, with a leader from the point to the label: for a label with no room beside its line.
void addLeaderSpots(ChartLabel& label, std::size_t form, const std::vector<Point>& points,
                    const Box& bounds);

// Where a spot's leader meets the label's box: the box's point nearest to the leader's point.
Point leaderEnd(const Box& box, const Point& from);

// The texts the ground of a polar chart writes: its azimuths round the outer ring, and each
// elevation ring's degrees along the meridian where no line crosses them.
void addGroundLabels(ChartModel& model);

// A triangle across the horizon at an azimuth, pointing up (towards the zenith) for a sunrise
// and down for a sunset.
std::vector<Point> horizonTriangle(const ChartFrame& frame, double azimuth, bool rising);

// The box of a polygon mark's corners, `spare` wider on each side.
Box boxAround(const std::vector<Point>& points, double spare);

// Whether any mark of the model is in the group of that class ("hour", "sunrise").
bool hasMark(const ChartModel& model, std::string_view group);

// A dot mark's box, `half` either side of its centre.
Box boxAround(const Point& p, double half);

}  // namespace heliotab::chart
