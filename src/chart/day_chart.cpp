// The chart of one to seven dates.
#include "chart/day_chart.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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

constexpr double kHourFont = 10.0;
constexpr double kEventFont = 11.0;

struct DatePath {
  calendar::CivilDate date;
  SkyLine line;
  almanac::DayEvents events;
  std::vector<LinePiece> pieces;
  std::string text;  // the group's marks and labels, built up as room is found
};

const std::vector<Offset> kAroundDot = {
    {6, -6, Anchor::kStart},  {-6, -6, Anchor::kEnd},   {6, 14, Anchor::kStart},
    {-6, 14, Anchor::kEnd},   {0, -9, Anchor::kMiddle}, {0, 19, Anchor::kMiddle},
    {8, 4, Anchor::kStart},   {-8, 4, Anchor::kEnd},    {12, -12, Anchor::kStart},
    {-12, -12, Anchor::kEnd}, {12, 22, Anchor::kStart}, {-12, 22, Anchor::kEnd}};

std::vector<Offset> besideHorizon() {
  std::vector<Offset> offsets;
  for (const double dy : {17.0, -9.0, 30.0, -22.0, 43.0, -35.0}) {
    for (const Anchor anchor : {Anchor::kStart, Anchor::kEnd}) {
      offsets.push_back({anchor == Anchor::kStart ? 9.0 : -9.0, dy, anchor});
    }
  }
  return offsets;
}

std::string polygon(const std::vector<Point>& points, std::string_view classes) {
  std::string text;
  for (const Point& p : points) {
    text += (text.empty() ? "" : " ") + present::point(p.x, p.y);
  }
  return "<polygon" + attribute("class", classes) + attribute("points", text) + "/>";
}

using almanac::EventKind;

struct NamedEvent {
  const almanac::EventKindRow* row;
  const std::optional<almanac::DayEvent>* event;
};

NamedEvent namedEvent(const almanac::DayEvents& e, EventKind kind) {
  return {&almanac::eventKindRow(kind), &e[kind]};
}

std::vector<NamedEvent> twilightEvents(const almanac::DayEvents& e) {
  std::vector<NamedEvent> list;
  for (const EventKind kind :
       {EventKind::kCivilDawn, EventKind::kCivilDusk, EventKind::kNauticalDawn,
        EventKind::kNauticalDusk, EventKind::kAstronomicalDawn, EventKind::kAstronomicalDusk}) {
    list.push_back(namedEvent(e, kind));
  }
  return list;
}

// "sunrise 04:31:10, sunset 19:32:58, day 15 h 01 min" or why there is none.
std::string eventsSummary(const ChartRequest& request, const almanac::DayEvents& e) {
  std::string text;
  for (const NamedEvent named :
       {namedEvent(e, EventKind::kSunrise), namedEvent(e, EventKind::kSunset)}) {
    if (!*named.event) {
      continue;
    }
    const almanac::DayEvent& ev = **named.event;
    if (ev.moments.empty()) {
      continue;
    }
    for (const almanac::UtcMoment m : ev.moments) {
      text += (text.empty() ? "" : ", ") + std::string(named.row->words) + " " +
              eventClock(*request.zone, m).substr(0, 5);
    }
  }
  const std::optional<almanac::DayEvent>& sunrise = e[EventKind::kSunrise];
  if (sunrise && sunrise->moments.empty()) {
    text += (text.empty() ? "" : ", ") +
            absenceText(sunrise->absence, almanac::eventKindRow(EventKind::kSunrise));
  }
  if (e.dayLength) {
    text += (text.empty() ? "" : ", ") + std::string("day ") + durationText(*e.dayLength);
  }
  return text;
}

// The caption's sentence on one date's events: each found one with its time, each missing one
// with its reason.
std::string eventsSentence(const ChartRequest& request, const DatePath& path) {
  const almanac::DayEvents& e = path.events;
  std::vector<std::string> parts;
  std::vector<NamedEvent> all = {namedEvent(e, EventKind::kSunrise),
                                 namedEvent(e, EventKind::kSunset)};
  for (const NamedEvent& t : twilightEvents(e)) {
    all.push_back(t);
  }
  // The events that happen with their times; those that do not, gathered by their reason.
  almanac::Absence absentPolar = almanac::Absence::kNone;
  std::vector<std::pair<std::string, std::vector<std::string>>> absent;
  for (const NamedEvent& named : all) {
    if (!*named.event) {
      continue;
    }
    const almanac::DayEvent& ev = **named.event;
    if (ev.moments.empty()) {
      if (ev.absence == almanac::Absence::kPolarDay ||
          ev.absence == almanac::Absence::kPolarNight) {
        absentPolar = ev.absence;
      }
      const std::string words = almanac::absenceWords(ev.absence, *named.row, named.row->elevation);
      auto reason = std::find_if(absent.begin(), absent.end(),
                                 [&words](const auto& a) { return a.first == words; });
      if (reason == absent.end()) {
        absent.push_back({words, {}});
        reason = absent.end() - 1;
      }
      reason->second.push_back(std::string(named.row->words));
      continue;
    }
    std::string part(named.row->words);
    for (const almanac::UtcMoment m : ev.moments) {
      part += " " + eventClock(*request.zone, m);
    }
    parts.push_back(part);
  }
  for (const auto& [reason, names] : absent) {
    std::string part = "no ";
    for (std::size_t i = 0; i < names.size(); ++i) {
      part += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    }
    parts.push_back(part + " (" + reason + ")");
  }
  std::string text = calendar::isoDateText(path.date) + ": ";
  if (absentPolar != almanac::Absence::kNone) {
    const bool day = absentPolar == almanac::Absence::kPolarDay;
    text += day ? "Polar day, the sun does not set; " : "Polar night, the sun does not rise; ";
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    text += (i == 0 ? "" : ", ") + parts[i];
  }
  if (e.dayLength) {
    text += ", day length " + durationText(*e.dayLength);
  }
  const std::optional<almanac::DayEvent>& noon = e[EventKind::kSolarNoon];
  if (noon && !noon->elevations.empty()) {
    text += ", noon elevation " + signedDegrees(std::round(noon->elevations.front() * 10) / 10);
  }
  return text + ".";
}

}  // namespace

std::string drawDayChart(const ChartRequest& request) {
  const almanac::SunModel& model = *request.model;
  std::vector<DatePath> paths;
  ElevationSpan span{0.0, -90.0};
  std::vector<almanac::UtcMoment> noons;
  for (long i = 0; i < request.days; ++i) {
    DatePath path;
    path.date = calendar::addDays(request.date, i);
    path.line = datePath(model, request.place, *request.zone, path.date, request.rows);
    path.events = eventsOnDate(model, request.place, *request.zone, path.date);
    for (const SkyPoint& p : path.line) {
      span.lowest = std::min(span.lowest, p.elevation);
      span.highest = std::max(span.highest, p.elevation);
    }
    noons.push_back(clockMoment(*request.zone, path.date, 12 * 60));
    paths.push_back(std::move(path));
  }
  const bool several = paths.size() > 1;

  const ChartFrame frame = frameFor(request, span);
  LabelSpace space(plotBounds(frame));
  addHorizon(frame, space);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    paths[i].pieces = projectLine(frame, paths[i].line);
    for (const std::vector<Point>& run : pieceRuns(paths[i].pieces)) {
      space.addLine(run, static_cast<int>(i));
    }
  }

  const std::string ground = chartGround(frame, space);
  const std::string rings = ringLabels(frame, space);
  // Marks first, so that no text covers one: dots, the horizon's triangles, the twilight rings.
  std::vector<std::string> horizonMarks(paths.size());
  std::vector<std::string> hourMarks(paths.size());
  struct Pending {
    std::size_t path;
    Point at;
    std::string text;
    bool horizon;
  };
  std::vector<Pending> pending;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const DatePath& path = paths[i];
    const std::string dot = several ? "dot-" + std::to_string(i % 7) : "dot-0";
    for (const SkyPoint& p : path.line) {
      if (p.clockMinutes % 60 != 0) {
        continue;
      }
      const Point at = frame.at(p.azimuth, p.elevation);
      const std::string time = text::hourMinuteText(p.clockMinutes);
      hourMarks[i] += "<g class=\"hour\"><title>" + time + "</title><circle" +
                      attribute("class", dot) + attribute("cx", at.x) + attribute("cy", at.y) +
                      attribute("r", 3.0) + "/>";
      space.take({at.x - 4, at.y - 4, at.x + 4, at.y + 4});
      if (p.elevation >= frame.bottomElevation + 1 && (!several || i == 0)) {
        pending.push_back({i, at, time, false});
        hourMarks[i] += "@" + std::to_string(pending.size()) + "@";
      }
      hourMarks[i] += "</g>\n";
    }
    for (const NamedEvent named : {namedEvent(path.events, EventKind::kSunrise),
                                   namedEvent(path.events, EventKind::kSunset)}) {
      const std::optional<almanac::DayEvent>* event = named.event;
      const std::string name(named.row->words);
      if (!*event) {
        continue;
      }
      for (const almanac::UtcMoment m : (*event)->moments) {
        const SkyPoint sun = sightPoint(model, request.place, *request.zone, m);
        const Point at = frame.at(sun.azimuth, 0.0);
        const bool rising = named.row->crossing == almanac::Crossing::kRising;
        const std::string time = eventClock(*request.zone, m);
        std::vector<Point> triangle;
        if (frame.projection == Projection::kPolar) {
          triangle = {frame.at(sun.azimuth, rising ? 2.2 : -2.2), frame.at(sun.azimuth - 1.8, 0.0),
                      frame.at(sun.azimuth + 1.8, 0.0)};
        } else {
          const double tip = rising ? -6.0 : 6.0;
          triangle = {{at.x, at.y + tip}, {at.x - 5, at.y - tip}, {at.x + 5, at.y - tip}};
        }
        space.take({at.x - 6, at.y - 7, at.x + 6, at.y + 7});
        horizonMarks[i] +=
            "<g" + attribute("class", name) + "><title>" +
            escapeXml(std::string(name) + " " + time + ", " + calendar::isoDateText(path.date) +
                      ", azimuth " + present::svgNumber(sun.azimuth) + "\xC2\xB0") +
            "</title>" + polygon(triangle, several ? "mark dot-" + std::to_string(i % 7) : "mark") +
            "@" + std::to_string(pending.size() + 1) + "@</g>\n";
        pending.push_back({i, at, std::string(name) + " " + time.substr(0, 5), true});
        if (several) {
          pending.back().text.clear();
        }
      }
    }
    for (const NamedEvent& named : twilightEvents(path.events)) {
      if (!*named.event) {
        continue;
      }
      for (const almanac::UtcMoment m : (*named.event)->moments) {
        const SkyPoint sun = sightPoint(model, request.place, *request.zone, m);
        const Point at = frame.at(sun.azimuth, sun.elevation);
        horizonMarks[i] +=
            "<g class=\"twilight\"><title>" +
            escapeXml(std::string(named.row->words) + " " + eventClock(*request.zone, m) + ", " +
                      calendar::isoDateText(path.date)) +
            "</title><circle" + attribute("class", "mark") + attribute("cx", at.x) +
            attribute("cy", at.y) + attribute("r", 3.0) + "/></g>\n";
        space.take({at.x - 4, at.y - 4, at.x + 4, at.y + 4});
      }
    }
  }
  // Then the texts: sunrise and sunset before the hours, earlier dates before later ones.
  std::vector<std::string> placed(pending.size());
  const std::vector<Offset> horizonOffsets = besideHorizon();
  for (const bool horizon : {true, false}) {
    for (std::size_t k = 0; k < pending.size(); ++k) {
      const Pending& p = pending[k];
      if (p.horizon != horizon || p.text.empty()) {
        continue;
      }
      placed[k] = placeLabel(space, p.at, horizon ? horizonOffsets : kAroundDot, p.text,
                             horizon ? kEventFont : kHourFont, static_cast<int>(p.path));
    }
  }
  auto fill = [&placed](std::string text) {
    std::size_t at = 0;
    while ((at = text.find('@', at)) != std::string::npos) {
      const std::size_t end = text.find('@', at + 1);
      const std::size_t k = std::stoul(text.substr(at + 1, end - at - 1));
      const std::string label = k > 0 && k <= placed.size() ? placed[k - 1] : "";
      text.replace(at, end - at + 1, label);
      at += label.size();
    }
    return text;
  };

  std::string body = plotClip(frame) + ground + rings;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string date = calendar::isoDateText(paths[i].date);
    const std::string cls = "line " + (several ? pathClass(i) : pathClass(0));
    body += "<g class=\"sun-path\"" + attribute("data-date", date) +
            attribute("aria-label", "Sun path on " + date) + ">\n<g clip-path=\"url(#plot)\">\n" +
            linePieces(paths[i].pieces, cls) + fill(hourMarks[i]) + "</g>\n" +
            fill(horizonMarks[i]) + "</g>\n";
  }

  const std::string zone = zoneSummary(*request.zone, noons);
  std::vector<LegendEntry> legend;
  if (several) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      legend.push_back(
          {Swatch::kLine, "line " + pathClass(i),
           calendar::isoDateText(paths[i].date) + ": " + eventsSummary(request, paths[i].events)});
    }
  } else {
    legend.push_back({Swatch::kLine, "line " + pathClass(0), "the sun's path"});
  }
  legend.push_back({Swatch::kDot, several ? "dot-4" : "dot-0", "whole hours, zone clock"});
  legend.push_back({Swatch::kTriangle, "mark", "sunrise, sunset"});
  legend.push_back({Swatch::kDot, "mark", "dawn, dusk"});
  legend.push_back({Swatch::kBand, "civil",
                    "civil twilight (0\xC2\xB0 to \xE2\x88\x92"
                    "6\xC2\xB0)"});
  legend.push_back({Swatch::kBand, "nautical",
                    "nautical (to \xE2\x88\x92"
                    "12\xC2\xB0)"});
  legend.push_back({Swatch::kBand, "astronomical",
                    "astronomical (to \xE2\x88\x92"
                    "18\xC2\xB0)"});

  std::vector<std::string> caption;
  for (const DatePath& path : paths) {
    caption.push_back(eventsSentence(request, path));
  }
  if (span.lowest < frame.bottomElevation) {
    caption.push_back("The chart ends at " + signedDegrees(frame.bottomElevation) +
                      "; the path below it, in the night, is not drawn.");
  }
  for (std::string& s : conventionSentences(request, zone)) {
    caption.push_back(std::move(s));
  }

  const ChartFoot foot = chartFoot(frame, legend, caption);

  std::string dates = calendar::isoDateText(paths.front().date);
  if (several) {
    dates += " to " + calendar::isoDateText(paths.back().date);
  }
  const std::string title = chartTitle(request, dates, zone);
  std::string description =
      "Sun-path diagram, " +
      std::string(frame.projection == Projection::kPolar ? "polar" : "cylindrical") +
      " projection, at latitude and longitude " + request.placeText + ", for " + dates +
      ", times in " + zone + ", sun from the " + model.info().name + " model.";
  for (const DatePath& path : paths) {
    description +=
        " " + calendar::isoDateText(path.date) + ": " + eventsSummary(request, path.events) + ".";
  }
  return documentOpen(frame, foot.height, title, description,
                      dates + " \xC2\xB7 " + zone + " \xC2\xB7 " + model.info().name + " model") +
         body + foot.text + "</svg>\n";
}

}  // namespace heliotab::chart
