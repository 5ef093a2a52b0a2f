// The chart of a year: what it needs is computed line by line from the model, seven date lines,
// twenty-four hour lines and one marked day, whatever the number of dates asked for.
#include "chart/year_chart.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/chart_style.hpp"
#include "chart/chart_svg.hpp"
#include "chart/chart_text.hpp"
#include "chart/sky_lines.hpp"
#include "present/svg_text.hpp"
#include "text/iso_time.hpp"

namespace heliotab::chart {
namespace {

using present::attribute;
using present::escapeXml;

constexpr double kLabelFont = 10.0;
constexpr int kHourOwner = 100;
constexpr int kTodayOwner = 200;

// The months whose 21st share a date line, the first giving its points: the months pair up
// about the June and December solstices.
constexpr std::array<std::array<int, 2>, 7> kDateLineMonths = {
    {{6, 0}, {5, 7}, {4, 8}, {3, 9}, {2, 10}, {1, 11}, {12, 0}}};

struct DrawnLine {
  std::string name;  // for aria-label
  SkyLine line;
  std::vector<LinePiece> pieces;
  std::string label;
};

// An hour line in runs of one zone offset: a clock change moves the hour's sun, so the line
// jumps there rather than running across.
std::vector<SkyLine> offsetRuns(const zones::TimeZone& zone, const SkyLine& line) {
  std::vector<SkyLine> runs;
  std::chrono::seconds last{0};
  for (const SkyPoint& p : line) {
    const std::chrono::seconds offset = zone.offsetAt(p.moment);
    if (runs.empty() || offset != last) {
      runs.emplace_back();
      last = offset;
    }
    runs.back().push_back(p);
  }
  return runs;
}

// The date line's label: "Jun 21", or both months as "Mar 21 · Sep 21", or the same in two
// rows where one is too wide for the gaps between the hour lines.
std::vector<std::string> dateLineRows(const std::array<int, 2>& months, bool twoRows) {
  const std::string first = monthDayText({2000, months[0], 21});
  if (months[1] == 0) {
    return {first};
  }
  const std::string second = monthDayText({2000, months[1], 21});
  if (twoRows) {
    return {first, second};
  }
  return {first + " \xC2\xB7 " + second};
}

// A label of one or more centred rows, its first baseline at y.
struct RowsLabel {
  std::vector<std::string> rows;
  double fontSize = kLabelFont;

  double lineHeight() const { return fontSize * 1.15; }
  Box box(double x, double y) const {
    Box b = textBox(x, y, rows.front(), fontSize, Anchor::kMiddle);
    for (const std::string& row : rows) {
      const Box r = textBox(x, y, row, fontSize, Anchor::kMiddle);
      b.left = std::min(b.left, r.left);
      b.right = std::max(b.right, r.right);
    }
    b.bottom += lineHeight() * static_cast<double>(rows.size() - 1);
    return b;
  }
  std::string text(double x, double y) const {
    std::string spans;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      spans += "<tspan" + attribute("x", x) +
               (i == 0 ? attribute("y", y) : attribute("dy", lineHeight())) + ">" +
               escapeXml(rows[i]) + "</tspan>";
    }
    return "<text" + attribute("x", x) + attribute("y", y) + attribute("font-size", fontSize) +
           attribute("text-anchor", "middle") + attribute("class", "halo") + ">" + spans +
           "</text>\n";
  }
};

// Places along a line for its label: its points inside the chart, those a little before the
// middle of the line first, with the label centred above or below the point.
std::string labelAlong(LabelSpace& space, const ChartFrame& frame, const DrawnLine& line,
                       const std::vector<RowsLabel>& labels, int owner) {
  std::vector<Point> points;
  for (const LinePiece& piece : line.pieces) {
    points.insert(points.end(), piece.points.begin(), piece.points.end());
  }
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double elevation = line.line[i].elevation;
    if (elevation > frame.bottomElevation + 2 &&
        (frame.projection == Projection::kPolar || elevation < frame.topElevation - 2)) {
      order.push_back(i);
    }
  }
  if (order.empty()) {
    return "";
  }
  const double middle = static_cast<double>(order.front() + order.back()) / 2;
  std::stable_sort(order.begin(), order.end(), [middle](std::size_t a, std::size_t b) {
    return std::fabs(static_cast<double>(a) - middle * 0.8) <
           std::fabs(static_cast<double>(b) - middle * 0.8);
  });
  // Above the line, below it, then across it (where only its own line may pass), a little to
  // either side of the point too.
  for (const RowsLabel& label : labels) {
    const double height = label.lineHeight() * static_cast<double>(label.rows.size() - 1);
    const double above = -5.0 - height;
    const double below = 0.8 * label.fontSize + 4.0;
    for (const int allowed : {kNoOwner - 2, owner}) {
      std::vector<double> shifts = {above, below};
      if (allowed == owner) {
        for (double dy = above + 3; dy < below; dy += 3) {
          shifts.push_back(dy);
        }
      }
      for (const std::size_t i : order) {
        for (const double dy : shifts) {
          for (const double dx : {0.0, -10.0, 10.0}) {
            const Point p{points[i].x + dx, points[i].y + dy};
            if (space.claim(label.box(p.x, p.y), allowed)) {
              return label.text(p.x, p.y);
            }
          }
        }
      }
    }
  }
  return "";
}

// Beside the plot's right edge, in the margin, where a line that never sets leaves the plot:
// the place left for a date line of a high latitude when the hour lines leave no gap on it.
// `taken` holds the boxes of the labels put in the margin before.
std::string labelAtSide(const ChartFrame& frame, const DrawnLine& line, const RowsLabel& label,
                        std::vector<Box>& taken) {
  if (frame.projection != Projection::kCylindrical) {
    return "";
  }
  const SkyPoint* edge = nullptr;
  double edgeX = 0.0;
  for (const SkyPoint& point : line.line) {
    const double x = frame.at(point.azimuth, point.elevation).x;
    if (point.elevation > 0.0 && (edge == nullptr || x > edgeX)) {
      edge = &point;
      edgeX = x;
    }
  }
  if (edge == nullptr || edgeX < frame.right() - 20.0) {
    return "";
  }
  const double y = frame.at(edge->azimuth, edge->elevation).y;
  const Box size = label.box(0.0, 0.0);
  const double x = frame.right() + 4.0 + (size.right - size.left) / 2;
  for (const double dy : {4.0, -8.0, 16.0, -20.0}) {
    const Box box = label.box(x, y + dy);
    const bool inside = box.left > frame.right() + 2.0 && box.right < kCanvasWidth - 2.0 &&
                        box.top > frame.top && box.bottom < frame.bottom();
    if (inside && std::none_of(taken.begin(), taken.end(),
                               [&box](const Box& other) { return overlaps(box, other); })) {
      taken.push_back(box);
      return label.text(x, y + dy);
    }
  }
  return "";
}

// A point in the strip below the horizon at an azimuth, `row` rows of text out from it: its
// baseline for a centred label.
Point stripPoint(const ChartFrame& frame, double azimuth, double row) {
  const Point end = frame.at(azimuth, 0.0);
  if (frame.projection == Projection::kPolar) {
    const Point c = frame.centre();
    const double r = std::hypot(end.x - c.x, end.y - c.y);
    const double out = 13.0 * row - 2.0;
    return {end.x + (end.x - c.x) / r * out, end.y + (end.y - c.y) / r * out + 3.5};
  }
  return {end.x, end.y + 13.0 * row + 1.0};
}

// The label under one of the line's ends on the horizon, in the strip below it: at sunset's
// end first, the nearest row first.
std::string labelAtEnds(LabelSpace& space, const ChartFrame& frame, const DrawnLine& line,
                        const std::vector<RowsLabel>& labels) {
  std::vector<double> ends;
  for (std::size_t i = line.line.size(); i-- > 1;) {
    const SkyPoint& a = line.line[i - 1];
    const SkyPoint& b = line.line[i];
    if ((a.elevation >= 0.0) != (b.elevation >= 0.0)) {
      const double t = a.elevation / (a.elevation - b.elevation);
      double step = b.azimuth - a.azimuth;
      step -= 360.0 * std::round(step / 360.0);
      ends.push_back(a.azimuth + t * step);
    }
  }
  for (const RowsLabel& label : labels) {
    if (label.rows.size() > 1) {
      continue;
    }
    for (const double row : {1.0, 2.0, 3.0}) {
      for (const double azimuth : ends) {
        const Point at = stripPoint(frame, azimuth, row);
        for (const double dx : {0.0, -14.0, 14.0, -28.0, 28.0}) {
          if (space.claim(label.box(at.x + dx, at.y), kNoOwner - 2)) {
            return label.text(at.x + dx, at.y);
          }
        }
      }
    }
  }
  return "";
}

std::string lineGroup(std::string_view cls, std::string_view attributes, const DrawnLine& line,
                      std::string_view lineClasses, const std::string& inside = "") {
  return "<g" + attribute("class", cls) + std::string(attributes) +
         attribute("aria-label", line.name) + ">\n<g clip-path=\"url(#sky)\">\n" +
         linePieces(line.pieces, lineClasses) + inside + "</g>\n" + line.label + "</g>\n";
}

}  // namespace

std::string drawYearChart(const ChartRequest& request) {
  const almanac::SunModel& model = *request.model;
  const zones::TimeZone& zone = *request.zone;
  const int year = request.date.year;
  ElevationSpan span{0.0, -90.0};
  auto widen = [&span](const SkyLine& line) {
    for (const SkyPoint& p : line) {
      span.lowest = std::min(span.lowest, p.elevation);
      span.highest = std::max(span.highest, p.elevation);
    }
  };

  std::vector<DrawnLine> dates;
  for (const std::array<int, 2>& months : kDateLineMonths) {
    DrawnLine d;
    const calendar::CivilDate date{year, months[0], 21};
    d.line = datePath(model, request.place, zone, date, request.rows);
    d.name = "Date line of " + dateLineRows(months, false).front() + " " + std::to_string(year);
    widen(d.line);
    dates.push_back(std::move(d));
  }
  DrawnLine today;
  today.line = datePath(model, request.place, zone, request.date, request.rows);
  today.name = "Sun path on " + calendar::isoDateText(request.date);
  widen(today.line);

  // Nothing is drawn below the horizon but the labels of the lines' ends there, and the
  // solstices' azimuths: a strip of about three rows of them.
  span.lowest = 0.0;
  ChartFrame frame = frameFor(request, span);
  frame.bottomElevation = request.projection == Projection::kPolar
                              ? -16.0
                              : -std::ceil(52.0 / (frame.height - 52.0) * frame.topElevation);
  LabelSpace space(plotBounds(frame));
  addHorizon(frame, space);

  std::vector<std::vector<DrawnLine>> hours(24);
  for (int h = 0; h < 24; ++h) {
    const SkyLine whole = hourLine(model, request.place, zone, year, h, request.solarTime);
    for (SkyLine& run : request.solarTime ? std::vector<SkyLine>{whole} : offsetRuns(zone, whole)) {
      DrawnLine line;
      line.line = std::move(run);
      line.pieces = projectLine(frame, line.line);
      for (const std::vector<Point>& r : pieceRuns(line.pieces)) {
        for (const std::vector<Point>& part : skyParts(frame, r)) {
          space.addLine(part, kHourOwner + h);
        }
      }
      hours[static_cast<std::size_t>(h)].push_back(std::move(line));
    }
  }
  for (std::size_t i = 0; i < dates.size(); ++i) {
    dates[i].pieces = projectLine(frame, dates[i].line);
    for (const std::vector<Point>& r : pieceRuns(dates[i].pieces)) {
      for (const std::vector<Point>& part : skyParts(frame, r)) {
        space.addLine(part, static_cast<int>(i));
      }
    }
  }
  today.pieces = projectLine(frame, today.line);
  for (const std::vector<Point>& r : pieceRuns(today.pieces)) {
    for (const std::vector<Point>& part : skyParts(frame, r)) {
      space.addLine(part, kTodayOwner);
    }
  }

  // Marks: the marked day's whole hours and the solstices' sunrises and sunsets.
  std::string todayDots;
  for (const SkyPoint& p : today.line) {
    if (p.clockMinutes % 60 != 0) {
      continue;
    }
    const Point at = frame.at(p.azimuth, p.elevation);
    if (p.elevation >= 0.0) {
      space.take({at.x - 4, at.y - 4, at.x + 4, at.y + 4});
    }
    todayDots += "<g class=\"hour\"><title>" + text::hourMinuteText(p.clockMinutes) +
                 "</title><circle" + attribute("class", "today-dot") + attribute("cx", at.x) +
                 attribute("cy", at.y) + attribute("r", 3.2) + "/></g>\n";
  }
  std::string solstices;
  std::vector<std::pair<double, std::string>> solsticeTexts;
  std::vector<std::string> solsticeWords;
  for (const int month : {6, 12}) {
    const calendar::CivilDate date{year, month, 21};
    const almanac::DayEvents events = eventsOnDate(model, request.place, zone, date);
    std::string words;
    for (const almanac::EventKind kind :
         {almanac::EventKind::kSunrise, almanac::EventKind::kSunset}) {
      const almanac::EventKindRow& row = almanac::eventKindRow(kind);
      const std::optional<almanac::DayEvent>* event = &events[kind];
      const char* name = row.key.data();
      if (!*event) {
        continue;
      }
      if ((*event)->moments.empty()) {
        words = monthDayText(date) + ": " + absenceText((*event)->absence, row);
        continue;
      }
      for (const almanac::UtcMoment m : (*event)->moments) {
        const SkyPoint sun = sightPoint(model, request.place, zone, m);
        const Point at = frame.at(sun.azimuth, 0.0);
        const std::string degrees = present::svgNumber(std::round(sun.azimuth * 10) / 10);
        const bool rising = row.crossing == almanac::Crossing::kRising;
        std::vector<Point> triangle;
        if (frame.projection == Projection::kPolar) {
          triangle = {frame.at(sun.azimuth, rising ? 2.2 : -2.2), frame.at(sun.azimuth - 1.8, 0.0),
                      frame.at(sun.azimuth + 1.8, 0.0)};
        } else {
          const double tip = rising ? -6.0 : 6.0;
          triangle = {{at.x, at.y + tip}, {at.x - 5, at.y - tip}, {at.x + 5, at.y - tip}};
        }
        std::string points;
        for (const Point& p : triangle) {
          points += (points.empty() ? "" : " ") + present::point(p.x, p.y);
        }
        solstices += "<g" + attribute("class", std::string("solstice ") + name) + "><title>" +
                     escapeXml(std::string(name) + " " + calendar::isoDateText(date) + " " +
                               eventClock(zone, m) + ", azimuth " + degrees + "\xC2\xB0") +
                     "</title><polygon" + attribute("class", "mark") + attribute("points", points) +
                     "/>@" + std::to_string(solsticeTexts.size()) + "@</g>\n";
        space.take({at.x - 6, at.y - 7, at.x + 6, at.y + 7});
        solsticeTexts.emplace_back(sun.azimuth, degrees + "\xC2\xB0");
        words += (words.empty() ? monthDayText(date) + ": " : ", ") + std::string(name) + " at " +
                 degrees + "\xC2\xB0";
      }
    }
    if (!words.empty()) {
      solsticeWords.push_back(words);
    }
  }

  // Texts: the rings, the solstices, the hour lines at their highest points, the date lines.
  const std::string ground = chartGround(frame, space);
  const std::string rings = ringLabels(frame, space);
  for (int h = 0; h < 24; ++h) {
    std::vector<DrawnLine>& runs = hours[static_cast<std::size_t>(h)];
    const DrawnLine* top = nullptr;
    std::size_t best = 0;
    for (const DrawnLine& run : runs) {
      for (std::size_t i = 0; i < run.line.size(); ++i) {
        if (top == nullptr || run.line[i].elevation > top->line[best].elevation) {
          top = &run;
          best = i;
        }
      }
    }
    if (top == nullptr || top->line[best].elevation < 1.0) {
      continue;
    }
    std::vector<Offset> offsets;
    const auto above = [&offsets](double lift) {
      offsets.push_back({0, -lift, Anchor::kMiddle});
      offsets.push_back({4, -lift, Anchor::kStart});
      offsets.push_back({-4, -lift, Anchor::kEnd});
    };
    above(7.0);
    above(14.0);
    for (const double dy : {4.0, 16.0, -2.0}) {
      offsets.push_back({6, dy, Anchor::kStart});
      offsets.push_back({-6, dy, Anchor::kEnd});
    }
    // A third step up, last: where the hours stand close together near the pole.
    above(21.0);
    // At the highest point, or where the line's top is crowded at the next points down from it.
    DrawnLine& labelled = const_cast<DrawnLine&>(*top);
    for (std::size_t step = 0; step <= 3 && labelled.label.empty(); ++step) {
      for (const std::size_t i : {best + step, best - step}) {
        if (i >= top->line.size() || !labelled.label.empty()) {
          continue;
        }
        const Point at = frame.at(top->line[i].azimuth, top->line[i].elevation);
        labelled.label = placeLabel(space, at, offsets, text::hourMinuteText(h * 60), kLabelFont,
                                    kHourOwner + h);
      }
    }
  }
  std::vector<Box> sideLabels;
  for (std::size_t i = 0; i < dates.size(); ++i) {
    const std::vector<RowsLabel> tries = {
        {dateLineRows(kDateLineMonths[i], false), kLabelFont},
        {dateLineRows(kDateLineMonths[i], true), kLabelFont},
        {dateLineRows(kDateLineMonths[i], true), kLabelFont - 1.5}};
    dates[i].label = labelAtEnds(space, frame, dates[i], tries);
    if (dates[i].label.empty()) {
      dates[i].label = labelAlong(space, frame, dates[i], tries, static_cast<int>(i));
    }
    if (dates[i].label.empty()) {
      dates[i].label = labelAtSide(frame, dates[i], tries[2], sideLabels);
    }
  }

  // The solstices' azimuths in the strip, under their marks, after the date lines' labels.
  for (std::size_t k = 0; k < solsticeTexts.size(); ++k) {
    std::string text;
    for (const double row : {1.0, 2.0, 3.0}) {
      for (const double dx : {0.0, -12.0, 12.0}) {
        const Point at = stripPoint(frame, solsticeTexts[k].first, row);
        const std::string& words = solsticeTexts[k].second;
        if (text.empty() &&
            space.claim(textBox(at.x + dx, at.y, words, 10.0, Anchor::kMiddle), kNoOwner - 3)) {
          text = labelText(at.x + dx, at.y, words, 10.0, Anchor::kMiddle);
        }
      }
    }
    const std::string key = "@" + std::to_string(k) + "@";
    solstices.replace(solstices.find(key), key.size(), text);
  }

  std::string body = plotClip(frame) + skyClip(frame) + ground + rings;
  const std::string clock = request.solarTime ? "local apparent solar time" : "zone clock";
  for (int h = 0; h < 24; ++h) {
    std::vector<DrawnLine>& runs = hours[static_cast<std::size_t>(h)];
    DrawnLine group;
    group.name = "Hour line of " + text::hourMinuteText(h * 60) + ", " + clock;
    std::string inside;
    for (const DrawnLine& run : runs) {
      inside += linePieces(run.pieces, "line hour-line");
      group.label += run.label;
    }
    body += "<g class=\"hour-line\"" + attribute("data-hour", std::to_string(h)) +
            attribute("aria-label", group.name) + ">\n<g clip-path=\"url(#sky)\">\n" + inside +
            "</g>\n" + group.label + "</g>\n";
  }
  for (std::size_t i = 0; i < dates.size(); ++i) {
    std::string all = calendar::isoDateText({year, kDateLineMonths[i][0], 21});
    if (kDateLineMonths[i][1] != 0) {
      all += " " + calendar::isoDateText({year, kDateLineMonths[i][1], 21});
    }
    body +=
        lineGroup("date-line",
                  attribute("data-date", calendar::isoDateText({year, kDateLineMonths[i][0], 21})) +
                      attribute("data-dates", all),
                  dates[i], "line date-line");
  }
  body += lineGroup("sun-path", attribute("data-date", calendar::isoDateText(request.date)), today,
                    "line today", todayDots);
  body += solstices;

  std::vector<almanac::UtcMoment> seasons;
  for (const int month : {1, 7}) {
    seasons.push_back(clockMoment(zone, {year, month, 1}, 12 * 60));
  }
  const std::string zoneWords = zoneSummary(zone, seasons);
  std::vector<LegendEntry> legend = {
      {Swatch::kLine, "line date-line", "date lines, the 21st of each month"},
      {Swatch::kLine, "line hour-line",
       "hour lines, " +
           std::string(request.solarTime ? "local apparent solar time" : "zone clock")},
      {Swatch::kLine, "line today", "the sun's path on " + calendar::isoDateText(request.date)},
      {Swatch::kDot, "today-dot", "its whole hours"},
      {Swatch::kTriangle, "mark", "sunrise and sunset at the solstices"},
      {Swatch::kBand, "civil",
       "civil twilight (0\xC2\xB0 to \xE2\x88\x92"
       "6\xC2\xB0)"},
      {Swatch::kBand, "nautical",
       "nautical (to \xE2\x88\x92"
       "12\xC2\xB0)"},
      {Swatch::kBand, "astronomical",
       "astronomical (to \xE2\x88\x92"
       "18\xC2\xB0)"}};

  std::vector<std::string> caption;
  std::string solsticeSentence = "Solstices: ";
  for (std::size_t i = 0; i < solsticeWords.size(); ++i) {
    solsticeSentence += (i == 0 ? "" : "; ") + solsticeWords[i];
  }
  caption.push_back(
      "The year " + std::to_string(year) + ": date lines on the 21st of each month, the months " +
      "paired about the solstices (each line is drawn for the first month named), and hour lines " +
      (request.solarTime
           ? "for each hour of local apparent solar time, where the sun's hour angle is a whole "
             "number of hours."
           : "for each whole hour of the zone clock, the figure-eights of the equation of time.") +
      " " + solsticeSentence + ".");
  if (!request.solarTime && zone.offsetAt(seasons[0]) != zone.offsetAt(seasons[1])) {
    caption.push_back(
        "The zone's clock changes during the year, so each hour line is drawn in two parts, one "
        "for each of its offsets.");
  }
  for (std::string& s : conventionSentences(request, zoneWords)) {
    caption.push_back(std::move(s));
  }

  const ChartFoot foot = chartFoot(frame, legend, caption);

  const std::string yearText = "the year " + std::to_string(year);
  const std::string title = chartTitle(
      request, yearText + " (marked " + calendar::isoDateText(request.date) + ")", zoneWords);
  const std::string description =
      "Sun-path diagram of " + yearText + ", " +
      (frame.projection == Projection::kPolar ? "polar" : "cylindrical") +
      " projection, at latitude and longitude " + request.placeText +
      ": seven date lines for the 21st of each month, hour lines for each hour of the " + clock +
      ", and the sun's path on " + calendar::isoDateText(request.date) + " on top; times in " +
      zoneWords + ", sun from the " + model.info().name + " model. " + solsticeSentence + ".";
  return documentOpen(frame, foot.height, title, description,
                      yearText + ", marked " + calendar::isoDateText(request.date) + " \xC2\xB7 " +
                          zoneWords + " \xC2\xB7 " + model.info().name + " model") +
         body + foot.text + "</svg>\n";
}

}  // namespace heliotab::chart
