// Lines and labels added to a chart's model, and the labels of a polar chart's ground.
#include "chart/chart_model.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace heliotab::chart {
namespace {

constexpr double kAxisFont = 12.0;
constexpr double kCardinalFont = 14.0;
constexpr double kRingFont = 10.0;

}  // namespace

std::size_t addLine(ChartModel& model, const SkyLine& line, std::string classes, Clip clip) {
  ChartLine drawn;
  drawn.pieces = projectLine(model.frame, line);
  drawn.classes = std::move(classes);
  for (const std::vector<Point>& run : pieceRuns(drawn.pieces)) {
    if (clip != Clip::kPlot) {
      const double edge = clip == Clip::kSky ? 0.0 : model.frame.sunUpElevation;
      for (std::vector<Point>& part : skyParts(model.frame, run, edge)) {
        drawn.drawn.push_back(std::move(part));
      }
    } else {
      drawn.drawn.push_back(run);
    }
  }
  model.lines.push_back(std::move(drawn));
  return model.lines.size() - 1;
}

void addPathStep(ChartModel& model, ChartGroup& group, const SkyLine& step,
                 const std::string& classes, Clip clip) {
  if (step.empty()) {
    return;
  }
  const std::size_t line = addLine(model, step, classes, clip);
  model.lines[line].pieceClass = "path-continuation";
  group.lines.push_back(line);
}

std::size_t addLabel(ChartModel& model, std::vector<LabelForm> forms,
                     std::optional<std::size_t> line) {
  ChartLabel label;
  label.forms = std::move(forms);
  label.line = line;
  model.labels.push_back(std::move(label));
  return model.labels.size() - 1;
}

void addSpotsAround(ChartLabel& label, const Point& at, const std::vector<Offset>& offsets,
                    const Box& bounds) {
  for (const bool across : {false, true}) {
    if (across && !label.line) {
      break;
    }
    for (const Offset& o : offsets) {
      label.spots.push_back({{at.x + o.dx, at.y + o.dy}, o.anchor, 0, bounds, across});
    }
  }
}

void addLeaderSpots(ChartLabel& label, std::size_t form, const std::vector<Point>& points,
                    const Box& bounds) {
  const double size = label.forms[form].fontSize;
  // The first baseline a length off the point: straight up, down and to either side, then
  // aslant.
  const double rise = 0.35 * size;
  const double drop = 0.96 * size;
  for (const double length : {12.0, 20.0, 30.0, 42.0, 56.0}) {
    const double slant = length * 0.7;
    const std::vector<Offset> offsets = {
        {0, -length, Anchor::kMiddle},         {0, length + drop, Anchor::kMiddle},
        {length, rise, Anchor::kStart},        {-length, rise, Anchor::kEnd},
        {slant, -slant, Anchor::kStart},       {-slant, -slant, Anchor::kEnd},
        {slant, slant + drop, Anchor::kStart}, {-slant, slant + drop, Anchor::kEnd}};
    for (const Point& p : points) {
      for (const Offset& o : offsets) {
        label.spots.push_back({{p.x + o.dx, p.y + o.dy}, o.anchor, form, bounds, false, p});
      }
    }
  }
}

Point leaderEnd(const Box& box, const Point& from) {
  return {std::clamp(from.x, box.left, box.right), std::clamp(from.y, box.top, box.bottom)};
}

std::vector<Point> horizonTriangle(const ChartFrame& frame, double azimuth, bool rising) {
  // Across the horizon, its tip towards the zenith for a sunrise and away from it for a sunset:
  // up and down on a cylindrical chart, in and out across a round chart's horizon ring, the
  // same size in both.
  const Point at = frame.at(azimuth, 0.0);
  Point out{0.0, 1.0};
  if (frame.round()) {
    const Point c = frame.centre();
    const double r = std::hypot(at.x - c.x, at.y - c.y);
    out = {(at.x - c.x) / r, (at.y - c.y) / r};
  }
  const Point side{-out.y, out.x};
  const double tip = rising ? -6.0 : 6.0;
  return {{at.x + out.x * tip, at.y + out.y * tip},
          {at.x - out.x * tip - side.x * 5, at.y - out.y * tip - side.y * 5},
          {at.x - out.x * tip + side.x * 5, at.y - out.y * tip + side.y * 5}};
}

Box boxAround(const std::vector<Point>& points, double spare) {
  Box box{points.front().x, points.front().y, points.front().x, points.front().y};
  for (const Point& p : points) {
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
  }
  return {box.left - spare, box.top - spare, box.right + spare, box.bottom + spare};
}

bool hasMark(const ChartModel& model, std::string_view group) {
  for (const ChartMark& mark : model.marks) {
    if (mark.group == group) {
      return true;
    }
  }
  return false;
}

Box boxAround(const Point& p, double half) {
  return {p.x - half, p.y - half, p.x + half, p.y + half};
}

void addGroundLabels(ChartModel& model) {
  const ChartFrame& f = model.frame;
  if (!f.round()) {
    return;
  }
  const Point c = f.centre();
  const double outer = f.radius(f.bottomElevation);
  const Box canvas{0.0, 0.0, kCanvasWidth, 1e9};
  for (int azimuth = 0; azimuth < 360; azimuth += 30) {
    const double a = azimuth * std::numbers::pi / 180.0;
    const bool cardinal = azimuth % 90 == 0;
    const double r = outer + 20;
    const std::size_t k =
        addLabel(model, {{{azimuthText(azimuth)}, cardinal ? kCardinalFont : kAxisFont, cardinal}});
    ChartLabel& label = model.labels[k];
    label.fixed = true;
    label.halo = false;
    label.spots.push_back(
        {{c.x + r * std::sin(a), c.y - r * std::cos(a) + 5}, Anchor::kMiddle, 0, canvas, false});
    model.groundLabels.push_back(k);
  }
  // Along the meridian, just outside each ring, on the pole side first: the paths keep to the
  // equator side there.
  const double poleSide = f.centreAzimuth == 180.0 ? -1.0 : 1.0;
  const Box plot = plotBounds(f);
  for (const double e : gridLevels(f)) {
    const double r = f.radius(e);
    const std::size_t k = addLabel(model, {{{signedDegrees(e)}, kRingFont}});
    for (const double side : {poleSide, -poleSide}) {
      const double y = side < 0 ? c.y - r - 4 : c.y + r + 13;
      model.labels[k].spots.push_back({{c.x + 4, y}, Anchor::kStart, 0, plot, false});
    }
    model.groundLabels.push_back(k);
  }
}

}  // namespace heliotab::chart
