// The sun-path diagram's SVG text: layout, styles, escaping and the numbers of the coordinates.
#include "present/sun_path_svg.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace heliotab::present {

namespace {

constexpr double kWidth = 1000.0;
constexpr double kLegendTop = 70.0;  // below the plot area
constexpr double kLegendColumnWidth = 225.0;
constexpr std::size_t kLegendColumns = 4;
constexpr double kLegendRowHeight = 22.0;
constexpr double kCaptionLineHeight = 18.0;

// A light page of its own, so that the chart reads the same on light and dark pages.
constexpr std::string_view kBackground = "#fbfbf8";
constexpr std::string_view kInk = "#1a1a1a";
constexpr std::string_view kGrid = "#d0d0d0";
constexpr std::string_view kNight = "#2b3a67";

// Colours that stay apart for the common colour-vision deficiencies, and dash patterns that keep
// the dates apart in grey print. Seven and five have no common factor, so the pairs repeat only
// after 35 dates.
constexpr std::array<std::string_view, 7> kColours = {"#0072b2", "#d55e00", "#009e73", "#cc79a7",
                                                      "#000000", "#e69f00", "#56b4e9"};
constexpr std::array<std::string_view, 5> kDashes = {"", "10 5", "3 4", "12 4 3 4", "6 3"};

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + escapeXml(value) + "\"";
}

std::string attribute(std::string_view name, double value) {
  return " " + std::string(name) + "=\"" + svgNumber(value) + "\"";
}

std::string point(double x, double y) {
  return svgNumber(x) + "," + svgNumber(y);
}

std::string textElement(double x, double y, std::string_view extra, std::string_view text) {
  return "<text" + attribute("x", x) + attribute("y", y) + std::string(extra) + ">" +
         escapeXml(text) + "</text>\n";
}

std::string lineElement(double x1, double y1, double x2, double y2, std::string_view extra) {
  return "<line" + attribute("x1", x1) + attribute("y1", y1) + attribute("x2", x2) +
         attribute("y2", y2) + std::string(extra) + "/>\n";
}

std::string strokeOf(const PathStyle& style, double width) {
  std::string stroke = attribute("stroke", style.colour) + attribute("stroke-width", width);
  if (!style.dashes.empty()) {
    stroke += attribute("stroke-dasharray", style.dashes);
  }
  return stroke;
}

std::string datesText(const SunPathChart& chart) {
  const std::size_t count = chart.days.size();
  if (count == 0) {
    return "no dates";
  }
  if (count > 3) {
    return std::to_string(count) + " dates from " + chart.days.front().date + " to " +
           chart.days.back().date;
  }
  std::string text = chart.days[0].date;
  for (std::size_t i = 1; i < count; ++i) {
    text += (i + 1 == count ? " and " : ", ") + chart.days[i].date;
  }
  return text;
}

std::string placeText(const SunPathChart& chart) {
  return chart.latitude + " " + chart.longitude;
}

std::string polarWords(PolarState polar) {
  return polar == PolarState::day ? "Polar day" : "Polar night";
}

std::string polarMeaning(PolarState polar) {
  return polar == PolarState::day ? "the sun does not set" : "the sun does not rise";
}

// One caption line per run of consecutive dates with the same polar day or night.
std::vector<std::string> polarLines(const SunPathChart& chart) {
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < chart.days.size()) {
    const PolarState polar = chart.days[i].polar;
    std::size_t end = i + 1;
    while (end < chart.days.size() && chart.days[end].polar == polar) {
      ++end;
    }
    if (polar != PolarState::none) {
      const std::string& first = chart.days[i].date;
      const std::string when = end - i == 1 ? "on " + first
                                            : "from " + first + " to " + chart.days[end - 1].date +
                                                  " (" + std::to_string(end - i) + " dates)";
      lines.push_back(polarWords(polar) + " " + when + ": " + polarMeaning(polar) +
                      "; the path is drawn all the same.");
    }
    i = end;
  }
  return lines;
}

std::string header(const SunPathChart& chart, const ChartScale& scale, double height) {
  const std::string title = "Sun path at " + placeText(chart) + ", " + datesText(chart) + ", " +
                            zoneText(chart.zoneHours);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
         attribute("viewBox", "0 0 " + svgNumber(kWidth) + " " + svgNumber(height)) +
         attribute("width", kWidth) + attribute("height", height) +
         attribute("font-family", "sans-serif") + attribute("data-plot-left", scale.left) +
         attribute("data-plot-top", scale.top) + attribute("data-plot-width", scale.width) +
         attribute("data-plot-height", scale.height) + attribute("data-azimuth-min", 0.0) +
         attribute("data-azimuth-max", 360.0) +
         attribute("data-elevation-min", scale.bottomElevation) +
         attribute("data-elevation-max", 90.0) + ">\n<title>" + escapeXml(title) + "</title>\n" +
         "<rect" + attribute("width", kWidth) + attribute("height", height) +
         attribute("fill", kBackground) + "/>\n" +
         textElement(kWidth / 2, 34,
                     attribute("text-anchor", "middle") + attribute("font-size", 20.0) +
                         attribute("font-weight", "bold") + attribute("fill", kInk),
                     "Sun path at " + placeText(chart)) +
         textElement(kWidth / 2, 58,
                     attribute("text-anchor", "middle") + attribute("font-size", 14.0) +
                         attribute("fill", kInk),
                     datesText(chart) + " \xC2\xB7 " + zoneText(chart.zoneHours));
}

std::string plotFrame(const ChartScale& scale) {
  const double right = scale.left + scale.width;
  const double bottom = scale.top + scale.height;
  const double horizon = scale.y(0.0);
  std::string text = "<rect class=\"night\"" + attribute("x", scale.left) +
                     attribute("y", horizon) + attribute("width", scale.width) +
                     attribute("height", bottom - horizon) + attribute("fill", kNight) +
                     attribute("fill-opacity", 0.16) + "/>\n";
  const std::string gridStroke = attribute("stroke", kGrid) + attribute("stroke-width", 1.0);
  const std::string labelStyle = attribute("font-size", 12.0) + attribute("fill", kInk);
  for (double elevation = std::ceil(scale.bottomElevation / 10.0) * 10.0; elevation <= 90.0;
       elevation += 10.0) {
    const double y = scale.y(elevation);
    if (elevation != 0.0) {
      text += lineElement(scale.left, y, right, y, gridStroke);
    }
    text += textElement(scale.left - 8, y + 4, attribute("text-anchor", "end") + labelStyle,
                        svgNumber(elevation) + "\xC2\xB0");
  }
  constexpr std::array<std::string_view, 5> kCompass = {"N", "E", "S", "W", "N"};
  for (int azimuth = 0; azimuth <= 360; azimuth += 30) {
    const double x = scale.x(azimuth);
    text += lineElement(x, scale.top, x, bottom, gridStroke);
    const bool cardinal = azimuth % 90 == 0;
    const std::string label = cardinal
                                  ? std::string(kCompass[static_cast<std::size_t>(azimuth / 90)])
                                  : std::to_string(azimuth) + "\xC2\xB0";
    text += textElement(
        x, bottom + 20,
        attribute("text-anchor", "middle") + attribute("font-size", cardinal ? 15.0 : 12.0) +
            attribute("font-weight", cardinal ? "bold" : "normal") + attribute("fill", kInk),
        label);
  }
  text += lineElement(
      scale.left, horizon, right, horizon,
      " class=\"horizon\"" + attribute("stroke", kInk) + attribute("stroke-width", 2.0));
  text += "<rect" + attribute("x", scale.left) + attribute("y", scale.top) +
          attribute("width", scale.width) + attribute("height", scale.height) +
          attribute("fill", "none") + attribute("stroke", kInk) + attribute("stroke-width", 1.0) +
          "/>\n";
  text += textElement(scale.left + scale.width / 2, bottom + 42,
                      attribute("text-anchor", "middle") + labelStyle,
                      "Azimuth, degrees from north through east");
  const double middle = scale.top + scale.height / 2;
  text += textElement(22, middle,
                      attribute("text-anchor", "middle") + labelStyle +
                          attribute("transform", "rotate(-90 22 " + svgNumber(middle) + ")"),
                      "Elevation, degrees");
  text += "<clipPath id=\"plot-area\"><rect" + attribute("x", scale.left) +
          attribute("y", scale.top) + attribute("width", scale.width) +
          attribute("height", scale.height) + "/></clipPath>\n";
  return text;
}

std::string pathPieces(const std::vector<SunPathRow>& rows, const ChartScale& scale,
                       const std::string& stroke) {
  std::string text;
  const std::vector<PathPiece> pieces = splitAtNorthWrap(rows);
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    std::string points;
    for (std::size_t i = pieces[p].first; i <= pieces[p].last; ++i) {
      points += (i == pieces[p].first ? "" : " ") +
                point(scale.x(rows[i].azimuth), scale.y(rows[i].elevation));
    }
    text += "<polyline class=\"path-piece\"" + attribute("points", points) +
            attribute("fill", "none") + stroke + "/>\n";
    if (p + 1 == pieces.size()) {
      continue;
    }
    // The step across north leaves at one edge of the chart and comes back at the other.
    const SunPathRow& from = rows[pieces[p].last];
    const SunPathRow& to = rows[pieces[p + 1].first];
    const double edgeY = scale.y(elevationAtNorthEdge(from, to));
    const double leaveX = scale.x(from.azimuth > to.azimuth ? 360.0 : 0.0);
    const double enterX = scale.x(from.azimuth > to.azimuth ? 0.0 : 360.0);
    text += lineElement(scale.x(from.azimuth), scale.y(from.elevation), leaveX, edgeY,
                        " class=\"wrap-join\"" + stroke);
    text += lineElement(enterX, edgeY, scale.x(to.azimuth), scale.y(to.elevation),
                        " class=\"wrap-join\"" + stroke);
  }
  return text;
}

std::string hourDots(const std::vector<SunPathRow>& rows, const ChartScale& scale,
                     const PathStyle& style) {
  std::string text;
  for (const SunPathRow& row : rows) {
    if (!isWholeHour(row.zoneTime)) {
      continue;
    }
    const double x = scale.x(row.azimuth);
    const double y = scale.y(row.elevation);
    text += "<g class=\"hour\"><circle" + attribute("cx", x) + attribute("cy", y) +
            attribute("r", 3.0) + attribute("fill", style.colour) + "/>" +
            textElement(x + 4, y - 5, attribute("font-size", 10.0) + attribute("fill", kInk),
                        row.zoneTime) +
            "</g>\n";
  }
  return text;
}

// A triangle on the horizon, pointing up at sunrise and down at sunset, and the time beside it,
// in the night band on the side away from the path's night part (or above the horizon, on the
// other side, when the band is too thin); dates after the first put their times a line further
// off, so that they do not cover each other.
std::string horizonMarks(const SunPathDay& day, std::size_t dayIndex, const ChartScale& scale,
                         const PathStyle& style) {
  std::string text;
  const double horizon = scale.y(0.0);
  const double stagger = 13.0 * static_cast<double>(dayIndex % 3);
  const bool roomBelow = scale.top + scale.height - horizon >= 48.0;
  for (const HorizonCrossing& crossing : horizonCrossings(day.rows)) {
    const std::string& time = crossing.rising ? day.sunrise : day.sunset;
    if (day.polar != PolarState::none || time.empty()) {
      continue;
    }
    const double x = scale.x(crossing.azimuth);
    const double tip = crossing.rising ? -6.0 : 6.0;
    const std::string triangle = point(x, horizon + tip) + " " + point(x - 5, horizon - tip) + " " +
                                 point(x + 5, horizon - tip);
    const SunPathRow& below = day.rows[crossing.rising ? crossing.after : crossing.after + 1];
    double towardsNight = below.azimuth - crossing.azimuth;
    if (towardsNight > 180.0) {
      towardsNight -= 360.0;
    } else if (towardsNight < -180.0) {
      towardsNight += 360.0;
    }
    const bool labelRight = (towardsNight < 0.0) == roomBelow;
    const double labelX = labelRight ? x + 9 : x - 9;
    const double labelY = roomBelow ? horizon + 16 + stagger : horizon - 9 - stagger;
    text += "<g" + attribute("class", crossing.rising ? "sunrise" : "sunset") + "><polygon" +
            attribute("points", triangle) + attribute("fill", style.colour) +
            attribute("stroke", kInk) + attribute("stroke-width", 1.0) + "/>" +
            textElement(labelX, labelY,
                        attribute("text-anchor", labelRight ? "start" : "end") +
                            attribute("font-size", 11.0) + attribute("fill", kInk),
                        (crossing.rising ? "sunrise " : "sunset ") + time) +
            "</g>\n";
  }
  return text;
}

std::string sunPath(const SunPathDay& day, std::size_t dayIndex, const ChartScale& scale) {
  const PathStyle style = pathStyleFor(dayIndex);
  return "<g class=\"sun-path\"" + attribute("data-date", day.date) + ">\n" +
         "<g clip-path=\"url(#plot-area)\">\n" + pathPieces(day.rows, scale, strokeOf(style, 2.0)) +
         hourDots(day.rows, scale, style) + "</g>\n" + horizonMarks(day, dayIndex, scale, style) +
         "</g>\n";
}

std::string legendEntry(const SunPathDay& day, std::size_t dayIndex, double x, double y) {
  std::string label = day.date;
  if (day.polar != PolarState::none) {
    label += day.polar == PolarState::day ? " (polar day)" : " (polar night)";
  }
  return "<g class=\"legend-entry\">" +
         lineElement(x, y - 4, x + 44, y - 4, strokeOf(pathStyleFor(dayIndex), 2.5)) +
         textElement(x + 52, y, attribute("font-size", 13.0) + attribute("fill", kInk), label) +
         "</g>\n";
}

std::string legend(const SunPathChart& chart, double top) {
  std::string text;
  for (std::size_t i = 0; i < chart.days.size(); ++i) {
    const double x = 70.0 + kLegendColumnWidth * static_cast<double>(i % kLegendColumns);
    const double y = top + kLegendRowHeight * static_cast<double>(i / kLegendColumns);
    text += legendEntry(chart.days[i], i, x, y);
  }
  return text;
}

std::vector<std::string> captionLines(const SunPathChart& chart) {
  std::vector<std::string> lines = {"Latitude " + chart.latitude + ", longitude " +
                                    chart.longitude + "; times are " + zoneText(chart.zoneHours) +
                                    ". Dots mark the whole hours; below the horizon is night."};
  for (std::string& line : polarLines(chart)) {
    lines.push_back(std::move(line));
  }
  lines.push_back(chart.algorithmNote);
  return lines;
}

}  // namespace

std::string svgNumber(double value) {
  const long long hundredths = std::llround(value * 100.0);
  const long long whole = std::llabs(hundredths) / 100;
  const long long fraction = std::llabs(hundredths) % 100;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) {
      text += static_cast<char>('0' + fraction % 10);
    }
  }
  return text;
}

std::string escapeXml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string zoneText(int zoneHours) {
  if (zoneHours == 0) {
    return "zone time = GMT";
  }
  // West of Greenwich the zone is behind GMT; the minus is U+2212.
  return "zone time = GMT " + std::string(zoneHours > 0 ? "\xE2\x88\x92" : "+") + " " +
         std::to_string(std::abs(zoneHours)) + " h";
}

PathStyle pathStyleFor(std::size_t dayIndex) {
  return {kColours[dayIndex % kColours.size()], kDashes[dayIndex % kDashes.size()]};
}

std::string renderSunPathSvg(const SunPathChart& chart) {
  ChartScale scale;
  scale.bottomElevation = chartBottomElevation(chart);
  const double legendTop = scale.top + scale.height + kLegendTop;
  const std::size_t legendRows = (chart.days.size() + kLegendColumns - 1) / kLegendColumns;
  const double captionTop = legendTop + kLegendRowHeight * static_cast<double>(legendRows) + 10;
  const std::vector<std::string> caption = captionLines(chart);
  const double height = captionTop + kCaptionLineHeight * static_cast<double>(caption.size()) + 8;

  std::string svg = header(chart, scale, height) + plotFrame(scale);
  for (std::size_t i = 0; i < chart.days.size(); ++i) {
    svg += sunPath(chart.days[i], i, scale);
  }
  svg += legend(chart, legendTop);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    svg += textElement(
        70, captionTop + kCaptionLineHeight * static_cast<double>(i),
        " class=\"caption\"" + attribute("font-size", 12.0) + attribute("fill", kInk), caption[i]);
  }
  return svg + "</svg>\n";
}

}  // namespace heliotab::present
