// The document's opening, the ground under the lines, the legend and the caption.
#include "chart/chart_svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "chart/chart_style.hpp"
#include "chart/twilight_bands.hpp"
#include "present/svg_text.hpp"
#include "text/iso_time.hpp"

namespace heliotab::chart {
namespace {

using present::attribute;
using present::escapeXml;
using present::svgNumber;

constexpr double kLegendFont = 13.0;
constexpr double kLegendRow = 22.0;
constexpr double kCaptionFont = 12.0;
constexpr double kCaptionLine = 17.0;
constexpr double kAxisFont = 12.0;
// The latitude of the tropics, within which the noon sun stands on either side in the year.
constexpr double kTropic = 23.44;

std::string rect(double x, double y, double w, double h, std::string_view classes) {
  return "<rect" + attribute("class", classes) + attribute("x", x) + attribute("y", y) +
         attribute("width", w) + attribute("height", h) + "/>\n";
}

std::string circle(const Point& c, double r, std::string_view classes) {
  return "<circle" + attribute("class", classes) + attribute("cx", c.x) + attribute("cy", c.y) +
         attribute("r", r) + "/>\n";
}

std::string line(const Point& a, const Point& b, std::string_view classes) {
  return present::lineElement(a.x, a.y, b.x, b.y, attribute("class", classes));
}

std::string plainText(double x, double y, std::string_view text, double fontSize, Anchor anchor,
                      std::string_view extra = "") {
  const char* anchorName = anchor == Anchor::kStart    ? "start"
                           : anchor == Anchor::kMiddle ? "middle"
                                                       : "end";
  return present::textElement(
      x, y,
      attribute("font-size", fontSize) + attribute("text-anchor", anchorName) + std::string(extra),
      text);
}

std::string cylindricalGround(const ChartFrame& f) {
  std::string text;
  const double span = f.topElevation - f.bottomElevation;
  auto y = [&f, span](double elevation) {
    return f.top + (f.topElevation - elevation) / span * f.height;
  };
  for (const TwilightBand& band : twilightBands()) {
    const double upper = std::min(band.upper, f.topElevation);
    const double lower = std::max(band.lower, f.bottomElevation);
    if (upper > lower) {
      text += rect(f.left, y(upper), f.width, y(lower) - y(upper), band.name);
    }
  }
  for (const double e : gridLevels(f)) {
    if (e != 0.0) {
      text += line({f.left, y(e)}, {f.right(), y(e)}, "grid");
    }
    text += plainText(f.left - 8, y(e) + 4, signedDegrees(e), kAxisFont, Anchor::kEnd);
  }
  const double leftAzimuth = f.centreAzimuth - 180.0;
  for (int step = 0; step <= 24; ++step) {
    const double x = f.left + step * 15.0 / 360.0 * f.width;
    text += line({x, f.top}, {x, f.bottom()}, "grid");
    if (step % 2 == 0) {
      const int azimuth = static_cast<int>(leftAzimuth) + 360 + step * 15;
      const bool cardinal = azimuth % 90 == 0;
      text += plainText(x, f.bottom() + 18, azimuthText(azimuth), cardinal ? 14.0 : kAxisFont,
                        Anchor::kMiddle, cardinal ? attribute("font-weight", "bold") : "");
    }
  }
  const double horizon = y(0.0);
  text += line({f.left, horizon}, {f.right(), horizon}, "horizon");
  text += rect(f.left, f.top, f.width, f.height, "frame");
  text += plainText(f.left + f.width / 2, f.bottom() + 38,
                    "Azimuth, degrees from north through east", kAxisFont, Anchor::kMiddle);
  const double middle = f.top + f.height / 2;
  text += plainText(20, middle, "Elevation, degrees", kAxisFont, Anchor::kMiddle,
                    attribute("transform", "rotate(-90 20 " + svgNumber(middle) + ")"));
  return text;
}

std::string polarGround(const ChartFrame& f) {
  std::string text;
  const Point c = f.centre();
  // Outermost first, so that each band covers the one below it from the inside.
  const std::array<TwilightBand, 4> bands = twilightBands();
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    const double lower = std::max(band->lower, f.bottomElevation);
    if (band->upper > lower) {
      text += circle(c, f.radius(lower), band->name);
    }
  }
  text += circle(c, f.radius(0.0), "page");
  for (const double e : gridLevels(f)) {
    if (e != 0.0) {
      text += "<circle" + attribute("class", "grid") + attribute("fill", "none") +
              attribute("cx", c.x) + attribute("cy", c.y) + attribute("r", f.radius(e)) + "/>\n";
    }
  }
  // Spokes to the 80° ring (the cardinal ones to the centre) and ticks outside the outer ring:
  // every 15° on a polar chart; every 10° on a stereographic one, with a short tick at each 5°
  // between, as its diagrams draw them.
  const bool stereographic = f.projection == Projection::kStereographic;
  const int spoke = stereographic ? 10 : 15;
  const int tick = stereographic ? 5 : 15;
  const double outer = f.radius(f.bottomElevation);
  const double hub = f.topElevation > 80.0 ? f.radius(80.0) : 0.0;
  for (int azimuth = 0; azimuth < 360; azimuth += tick) {
    const double a = azimuth * std::numbers::pi / 180.0;
    const Point dir{std::sin(a), -std::cos(a)};
    const bool major = azimuth % spoke == 0;
    if (major) {
      const double inner = azimuth % 90 == 0 ? 0.0 : hub;
      text += line({c.x + inner * dir.x, c.y + inner * dir.y},
                   {c.x + outer * dir.x, c.y + outer * dir.y}, "grid");
    }
    const double length = major ? 6.0 : 3.0;
    text += line({c.x + outer * dir.x, c.y + outer * dir.y},
                 {c.x + (outer + length) * dir.x, c.y + (outer + length) * dir.y}, "frame");
  }
  text += "<circle" + attribute("class", "horizon") + attribute("cx", c.x) + attribute("cy", c.y) +
          attribute("r", f.radius(0.0)) + "/>\n";
  text += "<circle" + attribute("class", "frame") + attribute("cx", c.x) + attribute("cy", c.y) +
          attribute("r", outer) + "/>\n";
  return text;
}

// The clip path `id` of the sky above `elevation`.
std::string edgeClip(const ChartFrame& f, std::string_view id, double elevation) {
  const std::string open = "<clipPath" + attribute("id", id);
  if (f.round()) {
    const Point c = f.centre();
    return open + "><circle" + attribute("cx", c.x) + attribute("cy", c.y) +
           attribute("r", f.radius(elevation)) + "/></clipPath>\n";
  }
  const double edge = f.at(f.centreAzimuth, elevation).y;
  return open + "><rect" + attribute("x", f.left) + attribute("y", f.top) +
         attribute("width", f.width) + attribute("height", edge - f.top) + "/></clipPath>\n";
}

}  // namespace

std::string documentOpen(const ChartFrame& f, double height, std::string_view title,
                         std::string_view description, std::string_view subtitle) {
  std::string mapping;
  if (f.round()) {
    const Point c = f.centre();
    mapping = attribute("data-projection", projectionName(f.projection)) +
              attribute("data-centre-x", c.x) + attribute("data-centre-y", c.y) +
              attribute("data-radius", f.width / 2) +
              attribute("data-elevation-min", f.bottomElevation) +
              attribute("data-elevation-max", f.topElevation);
  } else {
    mapping = attribute("data-projection", projectionName(f.projection)) +
              attribute("data-plot-left", f.left) + attribute("data-plot-top", f.top) +
              attribute("data-plot-width", f.width) + attribute("data-plot-height", f.height) +
              attribute("data-azimuth-min", f.centreAzimuth - 180.0) +
              attribute("data-azimuth-max", f.centreAzimuth + 180.0) +
              attribute("data-elevation-min", f.bottomElevation) +
              attribute("data-elevation-max", f.topElevation);
  }
  const double subtitleWidth = textWidth(subtitle, 14.0);
  const double subtitleSize = subtitleWidth > kCanvasWidth - 2 * kMargin
                                  ? 14.0 * (kCanvasWidth - 2 * kMargin) / subtitleWidth
                                  : 14.0;
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
         attribute("viewBox", "0 0 " + svgNumber(kCanvasWidth) + " " + svgNumber(height)) +
         attribute("width", kCanvasWidth) + attribute("height", height) + attribute("role", "img") +
         attribute("aria-labelledby", "chart-title chart-desc") + mapping +
         ">\n<title id=\"chart-title\">" + escapeXml(title) + "</title>\n<desc id=\"chart-desc\">" +
         escapeXml(description) + "</desc>\n" + styleSheet() +
         rect(0, 0, kCanvasWidth, height, "page") +
         plainText(kCanvasWidth / 2, 32, title.substr(0, title.find(',')), 20.0, Anchor::kMiddle,
                   attribute("font-weight", "bold")) +
         plainText(kCanvasWidth / 2, 56, subtitle, std::floor(subtitleSize * 10) / 10,
                   Anchor::kMiddle);
}

std::string chartGround(const ChartFrame& frame) {
  return frame.round() ? polarGround(frame) : cylindricalGround(frame);
}

void addHorizon(const ChartFrame& f, LabelSpace& space) {
  std::vector<Point> points;
  if (f.round()) {
    for (int a = 0; a <= 360; a += 5) {
      points.push_back(f.at(a, 0.0));
    }
  } else {
    const double y = f.at(f.centreAzimuth, 0.0).y;
    points = {{f.left, y}, {f.right(), y}};
  }
  space.addLine(points, std::nullopt);
}

std::string plotClip(const ChartFrame& f) {
  if (f.round()) {
    const Point c = f.centre();
    return "<clipPath id=\"plot\"><circle" + attribute("cx", c.x) + attribute("cy", c.y) +
           attribute("r", f.width / 2) + "/></clipPath>\n";
  }
  return "<clipPath id=\"plot\"><rect" + attribute("x", f.left) + attribute("y", f.top) +
         attribute("width", f.width) + attribute("height", f.height) + "/></clipPath>\n";
}

std::string skyClips(const ChartFrame& f) {
  return edgeClip(f, "sky", 0.0) + edgeClip(f, "sun-up", f.sunUpElevation);
}

std::vector<std::vector<Point>> skyParts(const ChartFrame& f, const std::vector<Point>& run,
                                         double elevation) {
  const Point c = f.centre();
  const double r = f.radius(elevation);
  const double horizon = f.at(f.centreAzimuth, elevation).y;
  auto inside = [&](const Point& p) {
    return f.round() ? std::hypot(p.x - c.x, p.y - c.y) <= r : p.y <= horizon;
  };
  // Where the step from a to b meets the horizon, as a fraction of the step.
  auto meet = [&](const Point& a, const Point& b) {
    if (!f.round()) {
      return (horizon - a.y) / (b.y - a.y);
    }
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double ax = a.x - c.x;
    const double ay = a.y - c.y;
    const double qa = dx * dx + dy * dy;
    const double qb = 2 * (ax * dx + ay * dy);
    const double qc = ax * ax + ay * ay - r * r;
    const double root = std::sqrt(std::max(0.0, qb * qb - 4 * qa * qc));
    const double t1 = (-qb - root) / (2 * qa);
    return t1 >= 0.0 && t1 <= 1.0 ? t1 : (-qb + root) / (2 * qa);
  };
  std::vector<std::vector<Point>> parts;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const bool in = inside(run[i]);
    if (i > 0 && in != inside(run[i - 1])) {
      const double t = meet(run[i - 1], run[i]);
      const Point at{run[i - 1].x + t * (run[i].x - run[i - 1].x),
                     run[i - 1].y + t * (run[i].y - run[i - 1].y)};
      if (in) {
        parts.push_back({at});
      } else {
        parts.back().push_back(at);
      }
    }
    if (in) {
      if (i == 0) {
        parts.emplace_back();
      }
      parts.back().push_back(run[i]);
    }
  }
  return parts;
}

Box plotBounds(const ChartFrame& f) {
  if (f.round()) {
    // No text is clipped, so the plot's labels may stand beyond the outer ring, among its
    // azimuths (which they keep clear of) and up to the canvas's margins.
    return {kMargin, f.top - 30, kCanvasWidth - kMargin, f.bottom() + 30};
  }
  return {f.left + 2, f.top + 2, f.right() - 2, f.bottom() - 2};
}

std::string linePieces(const std::vector<LinePiece>& pieces, std::string_view pieceClass,
                       std::string_view classes) {
  std::string text;
  for (const LinePiece& piece : pieces) {
    std::string points;
    for (const Point& p : piece.points) {
      points += (points.empty() ? "" : " ") + present::point(p.x, p.y);
    }
    text += "<polyline" + attribute("class", std::string(pieceClass) + " " + std::string(classes)) +
            attribute("points", points) + "/>\n";
    for (const std::vector<Point>* step : {&piece.leave, &piece.enter}) {
      if (step->size() == 2) {
        text += line((*step)[0], (*step)[1], "wrap-join " + std::string(classes));
      }
    }
  }
  return text;
}

std::vector<std::vector<Point>> pieceRuns(const std::vector<LinePiece>& pieces) {
  std::vector<std::vector<Point>> runs;
  for (const LinePiece& piece : pieces) {
    runs.push_back(piece.points);
    if (!piece.leave.empty()) {
      runs.push_back(piece.leave);
      runs.push_back(piece.enter);
    }
  }
  return runs;
}

std::string centreSentence(const ChartRequest& request, const ChartFrame& frame) {
  if (frame.projection != Projection::kCylindrical ||
      (!request.centre && std::fabs(request.place.latitude) > kTropic)) {
    return "";
  }
  const std::string side(nameOf(
      kCentreSideNames, frame.centreAzimuth == 0.0 ? CentreSide::kNorth : CentreSide::kSouth));
  if (request.centre) {
    return "The chart is centred on the " + side + ", as --centre asks.";
  }
  return "The chart is centred on the " + side + ", where the sun stands at noon on " +
         calendar::isoDateText(request.date) + " (--centre north or south chooses).";
}

ChartFrame frameFor(const ChartRequest& request, ElevationSpan span, double centre) {
  ChartFrame frame;
  frame.projection = request.projection;
  frame.centreAzimuth = centre;
  if (request.projection != Projection::kCylindrical) {
    // The zenith at the centre; only an equidistant chart of a sun that never rises fits its
    // twilight, with the horizon's ring inside.
    if (request.projection == Projection::kStereographic || span.highest >= 0.0) {
      span.highest = 90.0;
    }
    frame.width = frame.height = 640.0;
    frame.left = (kCanvasWidth - frame.width) / 2;
    frame.top = 96.0;
  }
  fitElevations(frame, span);
  return frame;
}

std::vector<std::string> wrapText(std::string_view text, double fontSize, double width) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view word = text.substr(i, end - i);
    const std::string tried =
        current.empty() ? std::string(word) : current + " " + std::string(word);
    if (!current.empty() && textWidth(tried, fontSize) > width) {
      lines.push_back(current);
      current = std::string(word);
    } else {
      current = tried;
    }
    i = end + 1;
  }
  if (!current.empty()) {
    lines.push_back(current);
  }
  return lines;
}

std::string legendBlock(const std::vector<LegendEntry>& entries, double top, double& bottom) {
  std::string text;
  const double left = kMargin + 40;
  const double right = kCanvasWidth - kMargin;
  double x = left;
  double y = top + 14;
  for (const LegendEntry& entry : entries) {
    const double swatch = entry.swatch == Swatch::kNone ? 0.0 : 42.0;
    const double width = swatch + textWidth(entry.text, kLegendFont) + 26;
    if (x > left && x + width > right) {
      x = left;
      y += kLegendRow;
    }
    std::string shape;
    switch (entry.swatch) {
      case Swatch::kLine:
        shape = line({x, y - 4}, {x + 34, y - 4}, entry.classes);
        break;
      case Swatch::kDot:
        shape = circle({x + 17, y - 4}, 3.5, entry.classes);
        break;
      case Swatch::kTriangle:
        shape = "<polygon" + attribute("class", entry.classes) +
                attribute("points", present::point(x + 17, y - 10) + " " +
                                        present::point(x + 11, y + 1) + " " +
                                        present::point(x + 23, y + 1)) +
                "/>\n";
        break;
      case Swatch::kSkyline:
        shape = "<path" + attribute("class", entry.classes) +
                attribute(
                    "d", "M" + present::point(x, y + 2) + "L" + present::point(x, y - 6) + "L" +
                             present::point(x + 12, y - 9) + "L" + present::point(x + 12, y - 3) +
                             "L" + present::point(x + 22, y - 3) + "L" +
                             present::point(x + 22, y - 12) + "L" + present::point(x + 34, y - 12) +
                             "L" + present::point(x + 34, y + 2) + "Z") +
                "/>\n";
        break;
      case Swatch::kBand:
        shape = rect(x, y - 12, 34, 14, entry.classes);
        break;
      case Swatch::kNone:
        break;
    }
    text += "<g class=\"legend-entry\">" + shape +
            plainText(x + swatch, y, entry.text, kLegendFont, Anchor::kStart) + "</g>\n";
    x += width;
  }
  bottom = entries.empty() ? top : y + 10;
  return text;
}

ChartFoot chartFoot(const ChartFrame& frame, const std::vector<LegendEntry>& legend,
                    const std::vector<std::string>& caption) {
  const double below = frame.round() ? frame.bottom() + 36 : frame.bottom() + 50;
  double legendBottom = 0;
  ChartFoot foot;
  foot.text = legendBlock(legend, below, legendBottom);
  foot.text += captionBlock(caption, legendBottom + 6, foot.height);
  foot.height += 10;
  return foot;
}

std::string captionBlock(const std::vector<std::string>& paragraphs, double top, double& bottom) {
  std::string text;
  double y = top + 14;
  for (const std::string& paragraph : paragraphs) {
    for (const std::string& line : wrapText(paragraph, kCaptionFont, kCanvasWidth - 2 * kMargin)) {
      text +=
          plainText(kMargin, y, line, kCaptionFont, Anchor::kStart, attribute("class", "caption"));
      y += kCaptionLine;
    }
  }
  bottom = y;
  return text;
}

std::vector<double> gridLevels(const ChartFrame& f) {
  std::vector<double> levels;
  // Below the horizon, the twilight levels, lowest first.
  const std::array<TwilightBand, 4> bands = twilightBands();
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    if (band->upper < 0.0 && band->upper >= f.bottomElevation) {
      levels.push_back(band->upper);
    }
  }
  const double top = f.round() ? std::min(80.0, f.topElevation - 1.0) : f.topElevation;
  for (double e = 0.0; e <= top; e += 10.0) {
    levels.push_back(e);
  }
  return levels;
}

std::vector<LegendEntry> bandLegend(const ChartFrame& frame) {
  std::vector<LegendEntry> entries;
  const std::array<TwilightBand, 4> bands = twilightBands();
  for (const TwilightBand& band : bands) {
    // The night needs no swatch: it is what lies below the twilight; a band the chart does not
    // reach has none either.
    if (&band == &bands.back() || band.upper <= frame.bottomElevation) {
      continue;
    }
    const std::string name(band.name);
    entries.push_back({Swatch::kBand, name,
                       entries.empty() ? name + " twilight (" + signedDegrees(band.upper) + " to " +
                                             signedDegrees(band.lower) + ")"
                                       : name + " (to " + signedDegrees(band.lower) + ")"});
  }
  return entries;
}

std::string azimuthText(int azimuth) {
  switch (azimuth % 360) {
    case 0:
      return "N";
    case 90:
      return "E";
    case 180:
      return "S";
    case 270:
      return "W";
    default:
      return std::to_string(azimuth % 360) + std::string(kDegree);
  }
}

std::string signedDegrees(double degrees) {
  const std::string number = svgNumber(std::fabs(degrees));
  return (degrees < 0 ? std::string(kMinus) : "") + number + std::string(kDegree);
}

}  // namespace heliotab::chart
