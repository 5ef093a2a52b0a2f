// The sun-path diagram's layout: title, plot frame, paths, legend and caption.
#include "present/sun_path_svg.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "present/sun_path_marks.hpp"
#include "present/sun_path_style.hpp"
#include "present/svg_text.hpp"

namespace heliotab::present {

namespace {

constexpr double kWidth = 1000.0;
constexpr double kLegendTop = 70.0;  // below the plot area
constexpr double kLegendColumnWidth = 225.0;
constexpr std::size_t kLegendColumns = 4;
constexpr double kLegendRowHeight = 22.0;
constexpr double kCaptionLineHeight = 18.0;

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
  return polar == PolarState::kDay ? "Polar day" : "Polar night";
}

std::string polarMeaning(PolarState polar) {
  return polar == PolarState::kDay ? "the sun does not set" : "the sun does not rise";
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
    if (polar != PolarState::kNone) {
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
         attribute("fill", kChartBackground) + "/>\n" +
         textElement(kWidth / 2, 34,
                     attribute("text-anchor", "middle") + attribute("font-size", 20.0) +
                         attribute("font-weight", "bold") + attribute("fill", kChartInk),
                     "Sun path at " + placeText(chart)) +
         textElement(kWidth / 2, 58,
                     attribute("text-anchor", "middle") + attribute("font-size", 14.0) +
                         attribute("fill", kChartInk),
                     datesText(chart) + " \xC2\xB7 " + zoneText(chart.zoneHours));
}

std::string plotFrame(const ChartScale& scale) {
  const double right = scale.left + scale.width;
  const double bottom = scale.top + scale.height;
  const double horizon = scale.y(0.0);
  std::string text = "<rect class=\"night\"" + attribute("x", scale.left) +
                     attribute("y", horizon) + attribute("width", scale.width) +
                     attribute("height", bottom - horizon) + attribute("fill", kChartNight) +
                     attribute("fill-opacity", 0.16) + "/>\n";
  const std::string gridStroke = attribute("stroke", kChartGrid) + attribute("stroke-width", 1.0);
  const std::string labelStyle = attribute("font-size", 12.0) + attribute("fill", kChartInk);
  for (double elevation = std::ceil(scale.bottomElevation / 10.0) * 10.0; elevation <= 90.0;
       elevation += 10.0) {
    const double y = scale.y(elevation);
    if (elevation != 0.0) {
      text += lineElement(scale.left, y, right, y, gridStroke);
    }
    // Negative degrees with a true minus (U+2212), as in the caption.
    const std::string degrees =
        elevation < 0.0 ? "\xE2\x88\x92" + svgNumber(-elevation) : svgNumber(elevation);
    text += textElement(scale.left - 8, y + 4, attribute("text-anchor", "end") + labelStyle,
                        degrees + "\xC2\xB0");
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
            attribute("font-weight", cardinal ? "bold" : "normal") + attribute("fill", kChartInk),
        label);
  }
  text += lineElement(
      scale.left, horizon, right, horizon,
      " class=\"horizon\"" + attribute("stroke", kChartInk) + attribute("stroke-width", 2.0));
  text += "<rect" + attribute("x", scale.left) + attribute("y", scale.top) +
          attribute("width", scale.width) + attribute("height", scale.height) +
          attribute("fill", "none") + attribute("stroke", kChartInk) +
          attribute("stroke-width", 1.0) + "/>\n";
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

std::string sunPath(const SunPathDay& day, std::size_t dayIndex, const ChartScale& scale,
                    const std::string& hours, const std::string& horizon) {
  return "<g class=\"sun-path\"" + attribute("data-date", day.date) + ">\n" +
         "<g clip-path=\"url(#plot-area)\">\n" +
         pathPieces(day.rows, scale, strokeOf(pathStyleFor(dayIndex), 2.0)) + hours + "</g>\n" +
         horizon + "</g>\n";
}

std::string legendEntry(const SunPathDay& day, std::size_t dayIndex, double x, double y) {
  std::string label = day.date;
  if (day.polar != PolarState::kNone) {
    label += day.polar == PolarState::kDay ? " (polar day)" : " (polar night)";
  }
  return "<g class=\"legend-entry\">" +
         lineElement(x, y - 4, x + 44, y - 4, strokeOf(pathStyleFor(dayIndex), 2.5)) +
         textElement(x + 52, y, attribute("font-size", 13.0) + attribute("fill", kChartInk),
                     label) +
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

bool belowChart(const SunPathChart& chart) {
  for (const SunPathDay& day : chart.days) {
    for (const SunPathRow& row : day.rows) {
      if (row.elevation < kLowestChartElevation) {
        return true;
      }
    }
  }
  return false;
}

std::vector<std::string> captionLines(const SunPathChart& chart) {
  std::vector<std::string> lines = {"Latitude " + chart.latitude + ", longitude " +
                                    chart.longitude + "; times are " + zoneText(chart.zoneHours) +
                                    ". Dots mark the whole hours; below the horizon is night."};
  for (std::string& line : polarLines(chart)) {
    lines.push_back(std::move(line));
  }
  if (belowChart(chart)) {
    lines.push_back(
        "The chart ends at \xE2\x88\x92"
        "18\xC2\xB0, astronomical night; the path below it is cut "
        "off.");
  }
  lines.push_back(chart.algorithmNote);
  return lines;
}

}  // namespace

std::string zoneText(int zoneHours) {
  if (zoneHours == 0) {
    return "zone time = GMT";
  }
  // West of Greenwich the zone is behind GMT; the minus is U+2212.
  return "zone time = GMT " + std::string(zoneHours > 0 ? "\xE2\x88\x92" : "+") + " " +
         std::to_string(std::abs(zoneHours)) + " h";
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
  // Sunrise and sunset times come before the hour labels, and earlier dates before later ones,
  // when they compete for room.
  LabelSpace space{{scale.left, scale.top, scale.left + scale.width, scale.top + scale.height}, {}};
  std::vector<std::string> horizon;
  for (std::size_t i = 0; i < chart.days.size(); ++i) {
    horizon.push_back(
        horizonMarks(chart.days[i], chart.days.size() > 1, scale, pathStyleFor(i), space));
  }
  for (std::size_t i = 0; i < chart.days.size(); ++i) {
    const std::string hours = hourMarks(chart.days[i].rows, scale, pathStyleFor(i), space);
    svg += sunPath(chart.days[i], i, scale, hours, horizon[i]);
  }
  svg += legend(chart, legendTop);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    svg += textElement(
        70, captionTop + kCaptionLineHeight * static_cast<double>(i),
        " class=\"caption\"" + attribute("font-size", 12.0) + attribute("fill", kChartInk),
        caption[i]);
  }
  return svg + "</svg>\n";
}

}  // namespace heliotab::present
