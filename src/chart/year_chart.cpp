// The chart of a year: what it needs is computed line by line from the model, seven date lines,
// twenty-four hour lines and one marked day, whatever the number of dates asked for.
#include "chart/year_chart.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/event_search.hpp"
#include "chart/chart_model.hpp"
#include "chart/chart_style.hpp"
#include "chart/chart_svg.hpp"
#include "chart/chart_symbols.hpp"
#include "chart/chart_text.hpp"
#include "chart/chart_writer.hpp"
#include "chart/label_placement.hpp"
#include "chart/sky_lines.hpp"
#include "chart/skyline.hpp"
#include "present/svg_text.hpp"
#include "text/iso_time.hpp"

namespace heliotab::chart {
namespace {

constexpr double kLabelFont = 10.0;
// The strip below a cylindrical chart's horizon, for four rows of labels.
constexpr double kStrip = 66.0;

// The order labels are placed in: the solstices' azimuths under their marks, then the date
// lines (which have the fewest places), then the hour lines; an hour line's label left without
// a place goes again before the date lines' (see placeYearLabels).
constexpr int kSolsticeLabels = -1;
constexpr int kHourLabelsFirst = 0;  // added before the date lines, so placed before theirs
constexpr int kHourLabels = 1;

// The months whose 21st share a date line, the first giving its points: the months pair up
// about the June and December solstices.
constexpr std::array<std::array<int, 2>, 7> kDateLineMonths = {
    {{6, 0}, {5, 7}, {4, 8}, {3, 9}, {2, 10}, {1, 11}, {12, 0}}};

// A stroke of an hour line: the first half of the year (January to July 1st) or the second
// (July 1st to the next January 1st), told apart by dash; on the civil clock also broken where
// the clock changes, so that no stroke joins two readings of the clock.
struct HourStroke {
  SkyLine line;
  bool secondHalf = false;
  std::chrono::seconds offset{0};  // the zone's offset on the stroke's dates (civil clock)
};

std::vector<HourStroke> hourStrokes(const zones::TimeZone& zone, const SkyLine& whole,
                                    HourClock clock) {
  std::vector<HourStroke> strokes;
  for (const bool second : {false, true}) {
    const std::size_t from = second ? kSecondHalfStart : 0;
    const std::size_t to = second ? whole.size() : kSecondHalfStart + 1;
    for (std::size_t i = from; i < to; ++i) {
      const std::chrono::seconds offset =
          clock == HourClock::kCivil ? zone.offsetAt(whole[i].moment) : std::chrono::seconds{0};
      if (i == from) {
        strokes.push_back({{}, second, offset});
      } else if (offset != strokes.back().offset) {
        // Where the clock changes, one hour's part would end beside the next hour's (the same
        // moment of the day, a few days on): both parts stop a date short of the change, so
        // that their ends stand apart and no reader takes the two for one line.
        strokes.back().line.pop_back();
        strokes.push_back({{}, second, offset});
        continue;
      }
      strokes.back().line.push_back(whole[i]);
    }
  }
  std::erase_if(strokes, [](const HourStroke& stroke) { return stroke.line.size() < 2; });
  return strokes;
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
  return {first + " " + std::string(kMiddleDot) + " " + second};
}

// "58.4°": an azimuth to a tenth of a degree.
std::string azimuthDegrees(double azimuth) {
  return present::svgNumber(std::round(azimuth * 10) / 10) + std::string(kDegree);
}

// A solstice's sunrise or sunset, where the sun stands then.
struct SolsticeEvent {
  calendar::CivilDate date;
  bool rising = false;
  almanac::UtcMoment moment;
  SkyPoint sun;
};

// Everything a year chart draws, from the model: seven date lines, the hour lines in runs of one
// offset, the marked day and the solstices' sunrises and sunsets, with the sentence on each
// solstice.
struct YearLines {
  std::vector<SkyLine> dates;      // one for each row of kDateLineMonths
  std::vector<SkyLine> dateSteps;  // their steps across midnight, where the sun is up then
  std::vector<std::vector<SkyLine>> dateEventSteps;  // to their sunrises and sunsets
  SkyLine today;
  SkyLine todayStep;
  std::vector<SkyLine> todayEventSteps;
  std::vector<std::vector<HourStroke>> hours;  // each hour's strokes
  std::vector<SolsticeEvent> solstices;
  std::vector<std::string> solsticeWords;  // "Jun 21: sunrise at 58.4°, sunset at 301.6°"
  std::chrono::seconds standardOffset{0};
};

// "standard time, UTC−05:00", "local apparent solar time", "the zone's clock".
std::string hourClockWords(const ChartRequest& request, const YearLines& lines) {
  switch (request.hourClock) {
    case HourClock::kStandard:
      return "standard time, UTC" + text::displayOffsetText(lines.standardOffset.count());
    case HourClock::kSolar:
      return "local apparent solar time";
    case HourClock::kCivil:
      return "the zone's clock";
  }
  return "";
}

YearLines computeYearLines(const ChartRequest& request) {
  const almanac::SunModel& model = *request.model;
  const zones::TimeZone& zone = *request.zone;
  const int year = request.date.year;
  YearLines lines;
  for (const std::array<int, 2>& months : kDateLineMonths) {
    const calendar::CivilDate date{year, months[0], 21};
    lines.dates.push_back(datePath(model, request.place, zone, date, request.rows));
    lines.dateSteps.push_back(
        midnightStep(model, request.place, zone, date, request.rows, lines.dates.back()));
    lines.dateEventSteps.push_back(
        eventSteps(model, request.place, zone, lines.dates.back(),
                   {eventsOnDate(model, request.place, zone, date),
                    eventsOnDate(model, request.place, zone, calendar::addDays(date, 1))}));
  }
  lines.today = datePath(model, request.place, zone, request.date, request.rows);
  lines.todayStep =
      midnightStep(model, request.place, zone, request.date, request.rows, lines.today);
  lines.todayEventSteps =
      eventSteps(model, request.place, zone, lines.today,
                 {eventsOnDate(model, request.place, zone, request.date),
                  eventsOnDate(model, request.place, zone, calendar::addDays(request.date, 1))});
  lines.standardOffset = standardOffset(zone, year);
  for (int h = 0; h < 24; ++h) {
    const SkyLine whole = hourLine(model, request.place, zone, year, h, request.hourClock);
    lines.hours.push_back(hourStrokes(zone, whole, request.hourClock));
  }
  for (const int month : {6, 12}) {
    const calendar::CivilDate date{year, month, 21};
    const almanac::DayEvents events = eventsOnDate(model, request.place, zone, date);
    std::string words;
    for (const almanac::EventKind kind :
         {almanac::EventKind::kSunrise, almanac::EventKind::kSunset}) {
      const almanac::EventKindRow& row = almanac::eventKindRow(kind);
      const std::string name(row.words);
      const std::optional<almanac::DayEvent>* event = &events[kind];
      if (!*event) {
        continue;
      }
      if ((*event)->moments.empty()) {
        words = monthDayText(date) + ": " + absenceText((*event)->absence, row);
        continue;
      }
      for (const almanac::UtcMoment m : (*event)->moments) {
        const SkyPoint sun = sightPoint(model, request.place, zone, m);
        lines.solstices.push_back({date, row.crossing == almanac::Crossing::kRising, m, sun});
        words += (words.empty() ? monthDayText(date) + ": " : ", ") + std::string(name) + " at " +
                 azimuthDegrees(sun.azimuth);
      }
    }
    if (!words.empty()) {
      lines.solsticeWords.push_back(words);
    }
  }
  return lines;
}

// Where the paths of the sun end: at the sun's elevation at the solstices' sunrises and sunsets
// (the lowest, should the model's events differ), which is where their marks stand, or at the
// horizon's own level for the place where the sun neither rises nor sets then.
double sunUpEdge(const ChartRequest& request, const YearLines& lines) {
  double edge = almanac::sunriseElevation(request.place.altitude);
  if (!lines.solstices.empty()) {
    edge = 0.0;
    for (const SolsticeEvent& e : lines.solstices) {
      edge = std::min(edge, e.sun.elevation);
    }
  }
  return edge;
}

// The chart's frame: tall enough for the lines, with a strip of about four rows of labels
// below the horizon, where nothing is drawn but the labels of the lines' ends and the
// solstices' azimuths.
ChartFrame yearFrame(const ChartRequest& request, const YearLines& lines) {
  ElevationSpan span{0.0, -90.0};
  for (const SkyLine* line : {&lines.today}) {
    for (const SkyPoint& p : *line) {
      span.highest = std::max(span.highest, p.elevation);
    }
  }
  for (const SkyLine& line : lines.dates) {
    for (const SkyPoint& p : line) {
      span.highest = std::max(span.highest, p.elevation);
    }
  }
  ChartFrame frame = frameFor(
      request, span, request.centre.value_or(noonSideAzimuth(lines.today, request.place.latitude)));
  frame.bottomElevation = request.projection != Projection::kCylindrical
                              ? -16.0
                              : -std::ceil(kStrip / (frame.height - kStrip) * frame.topElevation);
  frame.sunUpElevation = sunUpEdge(request, lines);
  return frame;
}

// The rows of labels the strip below the horizon holds: four, or six in the wider strip of a
// stereographic chart.
std::vector<double> stripRows(const ChartFrame& frame) {
  if (frame.projection == Projection::kStereographic) {
    return {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  }
  return {1.0, 2.0, 3.0, 4.0};
}

// A point in the strip below the horizon at an azimuth, `row` rows of text out from it: its
// baseline for a centred label.
Point stripPoint(const ChartFrame& frame, double azimuth, double row) {
  const Point end = frame.at(azimuth, 0.0);
  if (frame.round()) {
    const Point c = frame.centre();
    const double r = std::hypot(end.x - c.x, end.y - c.y);
    const double out = 13.0 * row - 2.0;
    return {end.x + (end.x - c.x) / r * out, end.y + (end.y - c.y) / r * out + 3.5};
  }
  return {end.x, end.y + 13.0 * row + 1.0};
}

// Spots along a line for its label: its points inside the chart, those a little before the
// middle of the line first, with the label centred above or below the point; then across the
// line, where only its own may pass.
void addSpotsAlong(ChartLabel& label, const ChartFrame& frame, const SkyLine& line,
                   const std::vector<LinePiece>& pieces) {
  std::vector<Point> points;
  for (const LinePiece& piece : pieces) {
    points.insert(points.end(), piece.points.begin(), piece.points.end());
  }
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double elevation = line[i].elevation;
    // Only where the line is drawn: above the horizon.
    if (elevation > 1.0 && (frame.round() || elevation < frame.topElevation - 2)) {
      order.push_back(i);
    }
  }
  if (order.empty()) {
    return;
  }
  const double middle = static_cast<double>(order.front() + order.back()) / 2;
  std::stable_sort(order.begin(), order.end(), [middle](std::size_t a, std::size_t b) {
    return std::fabs(static_cast<double>(a) - middle * 0.8) <
           std::fabs(static_cast<double>(b) - middle * 0.8);
  });
  const Box plot = plotBounds(frame);
  for (std::size_t form = 0; form < label.forms.size(); ++form) {
    const LabelForm& f = label.forms[form];
    const double height = f.fontSize * 1.15 * static_cast<double>(f.rows.size() - 1);
    const double above = -5.0 - height;
    const double below = 0.8 * f.fontSize + 4.0;
    for (const bool across : {false, true}) {
      std::vector<double> shifts = {above, below};
      if (across) {
        for (double dy = above + 3; dy < below; dy += 3) {
          shifts.push_back(dy);
        }
      }
      for (const std::size_t i : order) {
        for (const double dy : shifts) {
          for (const double dx : {0.0, -10.0, 10.0}) {
            label.spots.push_back(
                {{points[i].x + dx, points[i].y + dy}, Anchor::kMiddle, form, plot, across});
          }
        }
      }
    }
  }
}

// The azimuths where a line meets the horizon, the last first.
std::vector<double> endAzimuths(const SkyLine& line) {
  std::vector<double> ends;
  for (std::size_t i = line.size(); i-- > 1;) {
    const SkyPoint& a = line[i - 1];
    const SkyPoint& b = line[i];
    if ((a.elevation >= 0.0) != (b.elevation >= 0.0)) {
      const double t = a.elevation / (a.elevation - b.elevation);
      double step = b.azimuth - a.azimuth;
      step -= 360.0 * std::round(step / 360.0);
      ends.push_back(a.azimuth + t * step);
    }
  }
  return ends;
}

// The points a leader may join a line at: its ends on the horizon, then its points on the plot
// above the horizon.
std::vector<Point> leaderPoints(const ChartFrame& frame, const SkyLine& line) {
  std::vector<Point> points;
  for (const double azimuth : endAzimuths(line)) {
    points.push_back(frame.at(azimuth, 0.0));
  }
  for (const SkyPoint& p : line) {
    if (p.elevation >= 0.5 && (frame.round() || p.elevation < frame.topElevation - 2)) {
      points.push_back(frame.at(p.azimuth, p.elevation));
    }
  }
  return points;
}

// Spots beside the plot's right edge, in the margin, where a line that never sets leaves the
// plot: the place left for a date line of a high latitude when the hour lines leave no gap on
// it.
void addSpotsAtSide(ChartLabel& label, std::size_t form, const ChartFrame& frame,
                    const SkyLine& line) {
  if (frame.projection != Projection::kCylindrical) {
    return;
  }
  const SkyPoint* edge = nullptr;
  double edgeX = 0.0;
  for (const SkyPoint& point : line) {
    const double x = frame.at(point.azimuth, point.elevation).x;
    if (point.elevation > 0.0 && (edge == nullptr || x > edgeX)) {
      edge = &point;
      edgeX = x;
    }
  }
  if (edge == nullptr || edgeX < frame.right() - 20.0) {
    return;
  }
  const double y = frame.at(edge->azimuth, edge->elevation).y;
  // Set from its start, so that in any face the text begins beside the line's end.
  const double x = frame.right() + 4.0;
  const Box margin{frame.right() + 2.0, frame.top, kCanvasWidth - 2.0, frame.bottom()};
  for (const double dy : {4.0, -8.0, 16.0, -20.0}) {
    label.spots.push_back({{x, y + dy}, Anchor::kStart, form, margin, false});
  }
}

// Spots in the strip below the horizon under each of `azimuths`, the nearest row first, set
// off sideways by up to `widest` in steps of 14.
void addStripSpots(ChartLabel& label, const ChartFrame& frame, const std::vector<double>& azimuths,
                   double widest) {
  const Box plot = plotBounds(frame);
  for (std::size_t form = 0; form < label.forms.size(); ++form) {
    for (const double row : stripRows(frame)) {
      for (const double azimuth : azimuths) {
        const Point at = stripPoint(frame, azimuth, row);
        label.spots.push_back({at, Anchor::kMiddle, form, plot, false});
        for (double dx = 14.0; dx <= widest; dx += 14.0) {
          label.spots.push_back({{at.x - dx, at.y}, Anchor::kMiddle, form, plot, false});
          label.spots.push_back({{at.x + dx, at.y}, Anchor::kMiddle, form, plot, false});
        }
      }
    }
  }
}

// Spots in the strip below the horizon under the highest point of a line drawn only there: a
// date line of the Arctic or Antarctic circle, whose sun rises by refraction alone and whose
// short arc stands just under the horizon, between its own sunrise and sunset marks.
void addSpotsUnderLowLine(ChartLabel& label, const ChartFrame& frame, const SkyLine& line) {
  const auto top = std::max_element(
      line.begin(), line.end(),
      [](const SkyPoint& a, const SkyPoint& b) { return a.elevation < b.elevation; });
  if (top == line.end() || top->elevation >= 0.0 || top->elevation < frame.sunUpElevation) {
    return;
  }
  addStripSpots(label, frame, {top->azimuth}, 28.0);
}

// Spots under the line's ends on the horizon, in the strip below it: at sunset's end first,
// the nearest row first.
void addSpotsAtEnds(ChartLabel& label, const ChartFrame& frame, const SkyLine& line) {
  addStripSpots(label, frame, endAzimuths(line), 42.0);
}

// The offsets of an hour line's label about its highest point: above, then beside, then a
// third step up, last, where the hours stand close together near the pole.
std::vector<Offset> hourLabelOffsets() {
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
  above(21.0);
  return offsets;
}

// The hour lines, each a group of its strokes, labelled at the highest point of the line, or
// on the civil clock of each of its parts of one offset, or where the top is crowded at the
// next points down from it.
void addHourLines(ChartModel& model, const ChartRequest& request, const YearLines& lines) {
  const std::vector<Offset> offsets = hourLabelOffsets();
  const std::string offsetWords = text::displayOffsetText(lines.standardOffset.count());
  for (int h = 0; h < 24; ++h) {
    const std::vector<HourStroke>& strokes = lines.hours[static_cast<std::size_t>(h)];
    ChartGroup group;
    group.cls = "hour-line";
    group.attributes = {{"data-hour", std::to_string(h)},
                        {"data-clock", std::string(nameOf(kHourClockNames, request.hourClock))}};
    if (request.hourClock == HourClock::kStandard) {
      group.attributes.emplace_back("data-offset", offsetWords);
    }
    group.ariaLabel =
        "Hour line of " + text::hourMinuteText(h * 60) + ", " + hourClockWords(request, lines);
    group.clip = Clip::kSky;
    for (const HourStroke& stroke : strokes) {
      group.lines.push_back(addLine(
          model, stroke.line,
          std::string("line hour-line ") + (stroke.secondHalf ? "second-half" : "first-half"),
          Clip::kSky));
    }
    // The parts to label: the whole line, or on the civil clock each offset's strokes.
    std::vector<std::chrono::seconds> parts;
    for (const HourStroke& stroke : strokes) {
      if (std::find(parts.begin(), parts.end(), stroke.offset) == parts.end()) {
        parts.push_back(stroke.offset);
      }
    }
    for (const std::chrono::seconds part : parts) {
      std::size_t topStroke = 0;
      std::size_t best = 0;
      double highest = -90.0;
      for (std::size_t r = 0; r < strokes.size(); ++r) {
        for (std::size_t i = 0; i < strokes[r].line.size(); ++i) {
          if (strokes[r].offset == part && strokes[r].line[i].elevation > highest) {
            highest = strokes[r].line[i].elevation;
            topStroke = r;
            best = i;
          }
        }
      }
      // Every part drawn is labelled, however little it rises above the horizon.
      if (highest <= 0.0) {
        continue;
      }
      const SkyLine& top = strokes[topStroke].line;
      const std::size_t k =
          addLabel(model, {{{text::hourMinuteText(h * 60)}, kLabelFont}}, group.lines[topStroke]);
      model.labels[k].priority = kHourLabels;
      const Box plot = plotBounds(model.frame);
      for (std::size_t step = 0; step <= 3; ++step) {
        for (const std::size_t i : {best + step, best - step}) {
          if (i < top.size()) {
            addSpotsAround(model.labels[k], model.frame.at(top[i].azimuth, top[i].elevation),
                           offsets, plot);
          }
        }
      }
      // Else on the line itself, from its top down, where no other line passes.
      std::vector<Point> along;
      for (const HourStroke& stroke : strokes) {
        for (const SkyPoint& p : stroke.line) {
          if (stroke.offset == part && p.elevation >= 1.0) {
            along.push_back(model.frame.at(p.azimuth, p.elevation));
          }
        }
      }
      std::stable_sort(along.begin(), along.end(),
                       [](const Point& a, const Point& b) { return a.y < b.y; });
      const std::vector<Offset> beside = {{6, 4, Anchor::kStart},    {-6, 4, Anchor::kEnd},
                                          {0, -6, Anchor::kMiddle},  {0, 13, Anchor::kMiddle},
                                          {0, 3.5, Anchor::kMiddle}, {0, 7, Anchor::kMiddle}};
      for (const Point& p : along) {
        addSpotsAround(model.labels[k], p, beside, plot);
      }
      // Then under one of its ends in the strip below the horizon; last, off the line with a
      // leader to it.
      for (const HourStroke& stroke : strokes) {
        if (stroke.offset == part) {
          addSpotsAtEnds(model.labels[k], model.frame, stroke.line);
          addSpotsAtSide(model.labels[k], 0, model.frame, stroke.line);
        }
      }
      for (const HourStroke& stroke : strokes) {
        if (stroke.offset == part) {
          addLeaderSpots(model.labels[k], 0, leaderPoints(model.frame, stroke.line), plot);
        }
      }
      // Where all are taken, the same places again in a smaller size.
      ChartLabel& label = model.labels[k];
      label.forms.push_back({{text::hourMinuteText(h * 60)}, kLabelFont - 1.5});
      const std::size_t tried = label.spots.size();
      for (std::size_t i = 0; i < tried; ++i) {
        LabelSpot smaller = label.spots[i];
        smaller.form = 1;
        label.spots.push_back(smaller);
      }
      group.labels.push_back(k);
    }
    model.groups.push_back(std::move(group));
  }
}

// The date lines with their labels; returns each one's line, in the order of kDateLineMonths.
std::vector<std::size_t> addDateLines(ChartModel& model, const ChartRequest& request,
                                      const YearLines& lines) {
  const int year = request.date.year;
  std::vector<std::size_t> dateLines;
  for (std::size_t i = 0; i < lines.dates.size(); ++i) {
    const std::array<int, 2>& months = kDateLineMonths[i];
    const std::string first = calendar::isoDateText({year, months[0], 21});
    std::string all = first;
    if (months[1] != 0) {
      all += " " + calendar::isoDateText({year, months[1], 21});
    }
    ChartGroup group;
    group.cls = "date-line";
    group.attributes = {{"data-date", first}, {"data-dates", all}};
    group.ariaLabel =
        "Date line of " + dateLineRows(months, false).front() + " " + std::to_string(year);
    group.clip = Clip::kSunUp;
    const std::size_t line = addLine(model, lines.dates[i], "line date-line", Clip::kSunUp);
    dateLines.push_back(line);
    group.lines.push_back(line);
    addPathStep(model, group, lines.dateSteps[i], "line date-line", Clip::kSunUp);
    for (const SkyLine& step : lines.dateEventSteps[i]) {
      addPathStep(model, group, step, "line date-line", Clip::kSunUp);
    }
    const std::size_t k = addLabel(model,
                                   {{dateLineRows(months, false), kLabelFont},
                                    {dateLineRows(months, true), kLabelFont},
                                    {dateLineRows(months, true), kLabelFont - 1.5}},
                                   line);
    ChartLabel& label = model.labels[k];
    addSpotsAtEnds(label, model.frame, lines.dates[i]);
    addSpotsUnderLowLine(label, model.frame, lines.dates[i]);
    addSpotsAlong(label, model.frame, lines.dates[i], model.lines[line].pieces);
    addSpotsAtSide(label, 2, model.frame, lines.dates[i]);
    for (const std::size_t form : {1, 2}) {
      addLeaderSpots(label, form, leaderPoints(model.frame, lines.dates[i]),
                     plotBounds(model.frame));
    }
    group.labels.push_back(k);
    model.groups.push_back(std::move(group));
  }
  return dateLines;
}

// The marked day's path with a dot at each whole hour above the horizon. On the date of a date
// line it is drawn on that line, whose label names it too.
void addToday(ChartModel& model, const ChartRequest& request, const YearLines& lines,
              const std::vector<std::size_t>& dateLines) {
  ChartGroup group;
  group.cls = "sun-path";
  group.attributes = {{"data-date", calendar::isoDateText(request.date)}};
  group.ariaLabel = "Sun path on " + calendar::isoDateText(request.date);
  group.clip = Clip::kSunUp;
  const std::size_t today = addLine(model, lines.today, "line today", Clip::kSunUp);
  group.lines.push_back(today);
  for (std::size_t i = 0; i < kDateLineMonths.size(); ++i) {
    if (calendar::CivilDate{request.date.year, kDateLineMonths[i][0], 21} == request.date) {
      for (ChartLabel& label : model.labels) {
        if (label.line == dateLines[i]) {
          label.alongside.push_back(today);
        }
      }
    }
  }
  addPathStep(model, group, lines.todayStep, "line today", Clip::kSunUp);
  for (const SkyLine& step : lines.todayEventSteps) {
    addPathStep(model, group, step, "line today", Clip::kSunUp);
  }
  for (const SkyPoint& p : lines.today) {
    if (p.clockMinutes % 60 != 0 || p.elevation < 0.0) {
      continue;
    }
    const Point at = model.frame.at(p.azimuth, p.elevation);
    model.marks.push_back({"hour",
                           text::hourMinuteText(p.clockMinutes),
                           {at},
                           3.2,
                           "today-dot",
                           boxAround(at, 4),
                           {}});
    group.marks.push_back(model.marks.size() - 1);
  }
  model.groups.push_back(std::move(group));
}

// The solstices' sunrises and sunsets: a triangle on the horizon and the azimuth in the strip
// below it, placed after the date lines' labels.
void addSolstices(ChartModel& model, const ChartRequest& request, const YearLines& lines) {
  const ChartFrame& frame = model.frame;
  ChartGroup group;
  for (const SolsticeEvent& e : lines.solstices) {
    const std::string name = e.rising ? "sunrise" : "sunset";
    const std::string degrees = azimuthDegrees(e.sun.azimuth);
    const std::size_t k = addLabel(model, {{{degrees}, kLabelFont}});
    model.labels[k].priority = kSolsticeLabels;
    for (const double row : stripRows(frame)) {
      for (const double dx : {0.0, -12.0, 12.0}) {
        const Point spot = stripPoint(frame, e.sun.azimuth, row);
        model.labels[k].spots.push_back(
            {{spot.x + dx, spot.y}, Anchor::kMiddle, 0, plotBounds(frame), false});
      }
    }
    const std::vector<Point> triangle = horizonTriangle(frame, e.sun.azimuth, e.rising);
    model.marks.push_back({"solstice " + name,
                           name + " " + calendar::isoDateText(e.date) + " " +
                               eventClock(*request.zone, e.moment) + ", azimuth " + degrees,
                           triangle, 0.0, "mark", boxAround(triangle, 1.0), k, true});
    group.marks.push_back(model.marks.size() - 1);
  }
  model.groups.push_back(std::move(group));
}

// Whether the labels placed now are every one placed before and more.
bool placesMore(const ChartModel& model, const std::vector<std::optional<std::size_t>>& before) {
  bool more = false;
  for (std::size_t k = 0; k < model.labels.size(); ++k) {
    if (before[k] && !model.labels[k].chosen) {
      return false;
    }
    more = more || (!before[k] && model.labels[k].chosen);
  }
  return more;
}

// Places the labels. A part of an hour line that stays low beside the horizon has few places,
// among the ends of the date lines, which their labels may take first: while an hour line's
// label is left without a place, the labels are placed again with it among those placed before
// the date lines' (a few rounds, as one placed so may take another's place). The last
// placement is kept when it places every label the first one did and more.
void placeYearLabels(ChartModel& model) {
  constexpr int kRounds = 3;
  placeLabels(model);
  std::vector<std::optional<std::size_t>> first;
  for (const ChartLabel& label : model.labels) {
    first.push_back(label.chosen);
  }
  for (int round = 0; round < kRounds; ++round) {
    bool again = false;
    for (ChartLabel& label : model.labels) {
      if (label.priority == kHourLabels && !label.chosen) {
        label.priority = kHourLabelsFirst;
        again = true;
      }
    }
    if (!again) {
      break;
    }
    for (ChartLabel& label : model.labels) {
      label.chosen.reset();
    }
    placeLabels(model);
  }
  if (!placesMore(model, first)) {
    for (std::size_t k = 0; k < model.labels.size(); ++k) {
      model.labels[k].chosen = first[k];
    }
  }
}

// What the hour lines show, on which clock, and where the zone's clock differs from it.
std::string hourLineSentence(const ChartRequest& request, const YearLines& lines) {
  const zones::TimeZone& zone = *request.zone;
  const std::string summer = summerTimeWords(zone, request.date.year, lines.standardOffset);
  switch (request.hourClock) {
    case HourClock::kStandard:
      return "Hour lines in standard time, UTC" +
             text::displayOffsetText(lines.standardOffset.count()) +
             (summer.empty() ? "" : "; " + summer) +
             ". Each hour is one figure-eight, the equation of time.";
    case HourClock::kSolar:
      return "Hour lines in local apparent solar time, where the sun's hour angle is a whole "
             "number of hours.";
    case HourClock::kCivil:
      return "Hour lines on the zone's clock" + (summer.empty() ? "" : "; " + summer) +
             (summer.empty() ? "."
                             : ", so each hour line is drawn in parts, one for each offset, "
                               "each stopping a date short of the change and labelled with "
                               "its own hour.");
  }
  return "";
}

}  // namespace

std::string drawYearChart(const ChartRequest& request) {
  const zones::TimeZone& zone = *request.zone;
  const int year = request.date.year;
  const YearLines lines = computeYearLines(request);

  ChartModel model;
  model.frame = yearFrame(request, lines);
  addGroundLabels(model);
  addHourLines(model, request, lines);
  const std::vector<std::size_t> dateLines = addDateLines(model, request, lines);
  addToday(model, request, lines, dateLines);
  addSolstices(model, request, lines);
  if (request.horizon != nullptr) {
    model.skyline = skylineOutline(model.frame, *request.horizon);
  }
  placeYearLabels(model);

  std::vector<almanac::UtcMoment> seasons;
  for (const int month : {1, 7}) {
    seasons.push_back(clockMoment(zone, {year, month, 1}, 12 * 60));
  }
  const std::string zoneWords = zoneSummary(zone, seasons);
  const std::string clock = hourClockWords(request, lines);
  model.legend = {
      {Swatch::kLine, "line date-line", "date lines, the 21st of each month"},
      {Swatch::kLine, "line hour-line first-half", "hour lines, " + clock + ": January to June"},
      {Swatch::kLine, "line hour-line second-half", "July to December"}};
  // Only what the chart draws: the marked day's path where its sun rises.
  const bool todayDrawn = std::any_of(lines.today.begin(), lines.today.end(),
                                      [](const SkyPoint& p) { return p.elevation > 0.0; });
  if (todayDrawn) {
    model.legend.push_back(
        {Swatch::kLine, "line today", "the sun's path on " + calendar::isoDateText(request.date)});
  }
  if (hasMark(model, "hour")) {
    model.legend.push_back({Swatch::kDot, "today-dot", "its whole hours on the zone's clock"});
  }
  if (std::any_of(model.marks.begin(), model.marks.end(), [&model](const ChartMark& m) {
        return m.needsLabel && m.label && model.labels[*m.label].chosen;
      })) {
    model.legend.push_back({Swatch::kTriangle, "mark", "sunrise and sunset at the solstices"});
  }
  for (LegendEntry& band : bandLegend(model.frame)) {
    model.legend.push_back(std::move(band));
  }
  if (request.horizon != nullptr) {
    model.legend.push_back({Swatch::kSkyline, "skyline", "the skyline of " + request.horizonName});
  }

  std::string solsticeSentence = "Solstices: ";
  for (std::size_t i = 0; i < lines.solsticeWords.size(); ++i) {
    solsticeSentence += (i == 0 ? "" : "; ") + lines.solsticeWords[i];
  }
  model.caption.push_back(
      "The year " + std::to_string(year) + ": date lines on the 21st of each month, the months " +
      "paired about the solstices (each line is drawn for the first month named), and hour " +
      "lines, solid from January to June and dashed from July to December. " + solsticeSentence +
      ".");
  model.caption.push_back(hourLineSentence(request, lines));
  if (!todayDrawn) {
    model.caption.push_back("The sun does not rise on " + calendar::isoDateText(request.date) +
                            ": its path lies below the horizon and is not drawn.");
  }
  if (request.horizon != nullptr) {
    model.caption.push_back(directSunSentence(*request.model, request.place, zone, request.date,
                                              lines.today, *request.horizon));
  }
  if (const std::string centre = centreSentence(request, model.frame); !centre.empty()) {
    model.caption.push_back(centre);
  }
  if (request.days > 1) {
    // A year chart draws one year whatever the number of dates: say which dates it leaves to
    // the data formats.
    const calendar::CivilDate last = calendar::addDays(request.date, request.days - 1);
    model.caption.push_back("Of the " + std::to_string(request.days) + " dates asked for (" +
                            calendar::isoDateText(request.date) + " to " +
                            calendar::isoDateText(last) + "), the chart draws the year " +
                            std::to_string(year) +
                            " and marks the first; the data formats give every date's rows.");
  }
  for (std::string& s : conventionSentences(request, zoneWords)) {
    model.caption.push_back(std::move(s));
  }

  const std::string yearText = "the year " + std::to_string(year);
  model.title = chartTitle(
      request, yearText + " (marked " + calendar::isoDateText(request.date) + ")", zoneWords);
  model.description =
      "Sun-path diagram of " + yearText + ", " +
      std::string(projectionName(model.frame.projection)) +
      " projection, at latitude and longitude " + request.placeText +
      ": seven date lines for the 21st of each month, hour lines for each hour of the " + clock +
      ", and the sun's path on " + calendar::isoDateText(request.date) + " on top; times in " +
      zoneWords + ", sun from the " + request.model->info().name + " model. " + solsticeSentence +
      ".";
  const std::string dot = " " + std::string(kMiddleDot) + " ";
  model.subtitle = yearText + ", marked " + calendar::isoDateText(request.date) + dot + zoneWords +
                   dot + request.model->info().name + " model";

  return writeChart(model);
}

}  // namespace heliotab::chart
