// The chart of one to seven dates.
#include "chart/day_chart.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "chart/chart_model.hpp"
#include "chart/chart_style.hpp"
#include "chart/chart_svg.hpp"
#include "chart/chart_symbols.hpp"
#include "chart/chart_text.hpp"
#include "chart/chart_writer.hpp"
#include "chart/hour_readings.hpp"
#include "chart/label_placement.hpp"
#include "chart/sky_lines.hpp"
#include "chart/skyline.hpp"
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
};

const std::vector<Offset> kAroundDot = {
    {6, -6, Anchor::kStart},  {-6, -6, Anchor::kEnd},    {6, 14, Anchor::kStart},
    {-6, 14, Anchor::kEnd},   {0, -9, Anchor::kMiddle},  {0, 19, Anchor::kMiddle},
    {8, 4, Anchor::kStart},   {-8, 4, Anchor::kEnd},     {12, -12, Anchor::kStart},
    {-12, -12, Anchor::kEnd}, {12, 22, Anchor::kStart},  {-12, 22, Anchor::kEnd},
    {0, 26, Anchor::kMiddle}, {0, -16, Anchor::kMiddle}, {3, 10, Anchor::kStart},
    {-3, 10, Anchor::kEnd},   {3, -2, Anchor::kStart},   {-3, -2, Anchor::kEnd}};

std::vector<Offset> besideHorizon() {
  std::vector<Offset> offsets;
  for (const double dy : {17.0, -9.0, 30.0, -22.0, 43.0, -35.0}) {
    for (const Anchor anchor : {Anchor::kStart, Anchor::kEnd}) {
      offsets.push_back({anchor == Anchor::kStart ? 9.0 : -9.0, dy, anchor});
    }
  }
  return offsets;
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

// The dates' paths and events, from the model.
std::vector<DatePath> computePaths(const ChartRequest& request) {
  std::vector<DatePath> paths;
  for (long i = 0; i < request.days; ++i) {
    DatePath path;
    path.date = calendar::addDays(request.date, i);
    path.line = datePath(*request.model, request.place, *request.zone, path.date, request.rows);
    path.events = eventsOnDate(*request.model, request.place, *request.zone, path.date);
    paths.push_back(std::move(path));
  }
  return paths;
}

ElevationSpan spanOf(const std::vector<DatePath>& paths) {
  ElevationSpan span{0.0, -90.0};
  for (const DatePath& path : paths) {
    for (const SkyPoint& p : path.line) {
      span.lowest = std::min(span.lowest, p.elevation);
      span.highest = std::max(span.highest, p.elevation);
    }
  }
  return span;
}

// A path's labels waiting for their turn: sunrise and sunset before the hours, earlier dates
// before later ones.
struct PendingLabel {
  std::size_t mark;
  std::size_t line;
  std::string text;
  bool horizon;
  Point at;  // the dot, or the event's point on the horizon
};

// One date's path, its dots, horizon marks and twilight marks, as a group of the model.
// `labelHours`: whether its hours get labels (one path of each run of dates on one offset of
// the clock), each with its own date's reading.
void addPath(ChartModel& model, const ChartRequest& request, const DatePath& path,
             std::size_t index, bool several, bool labelHours, std::vector<PendingLabel>& pending) {
  const ChartFrame& frame = model.frame;
  const std::string cls = "line " + (several ? pathClass(index) : pathClass(0));
  ChartGroup group;
  group.cls = "sun-path";
  group.attributes = {{"data-date", calendar::isoDateText(path.date)}};
  group.ariaLabel = "Sun path on " + calendar::isoDateText(path.date);
  const std::size_t line = addLine(model, path.line, cls, Clip::kPlot);
  group.lines.push_back(line);
  addPathStep(model, group,
              midnightStep(*request.model, request.place, *request.zone, path.date, request.rows,
                           path.line),
              cls, Clip::kPlot);
  for (const SkyLine& step :
       eventSteps(*request.model, request.place, *request.zone, path.line,
                  {path.events, eventsOnDate(*request.model, request.place, *request.zone,
                                             calendar::addDays(path.date, 1))})) {
    addPathStep(model, group, step, cls, Clip::kPlot);
  }
  const std::string dot = several ? "dot-" + std::to_string(index % 7) : "dot-0";
  for (const SkyPoint& p : path.line) {
    // Below the chart's lowest elevation nothing is drawn, not even the hour's dot.
    if (p.clockMinutes % 60 != 0 || p.elevation < frame.bottomElevation) {
      continue;
    }
    const Point at = frame.at(p.azimuth, p.elevation);
    const std::string time = text::hourMinuteText(p.clockMinutes);
    model.marks.push_back({"hour", time, {at}, 3.0, dot, boxAround(at, 4), std::nullopt});
    group.marks.push_back(model.marks.size() - 1);
    if (p.elevation >= frame.bottomElevation + 1 && labelHours) {
      pending.push_back({model.marks.size() - 1, line, time, false, at});
    }
  }
  for (const NamedEvent named : {namedEvent(path.events, EventKind::kSunrise),
                                 namedEvent(path.events, EventKind::kSunset)}) {
    const std::optional<almanac::DayEvent>* event = named.event;
    const std::string name(named.row->words);
    if (!*event) {
      continue;
    }
    for (const almanac::UtcMoment m : (*event)->moments) {
      const SkyPoint sun = sightPoint(*request.model, request.place, *request.zone, m);
      const bool rising = named.row->crossing == almanac::Crossing::kRising;
      const std::string time = eventClock(*request.zone, m);
      const Point at = frame.at(sun.azimuth, 0.0);
      const std::vector<Point> triangle = horizonTriangle(frame, sun.azimuth, rising);
      model.marks.push_back(
          {name,
           std::string(name) + " " + time + ", " + calendar::isoDateText(path.date) + ", azimuth " +
               present::svgNumber(sun.azimuth) + std::string(kDegree),
           triangle, 0.0, several ? "mark dot-" + std::to_string(index % 7) : "mark",
           boxAround(triangle, 1.0), std::nullopt});
      group.marks.push_back(model.marks.size() - 1);
      if (!several) {
        pending.push_back(
            {model.marks.size() - 1, line, std::string(name) + " " + time.substr(0, 5), true, at});
      }
    }
  }
  for (const NamedEvent& named : twilightEvents(path.events)) {
    if (!*named.event) {
      continue;
    }
    for (const almanac::UtcMoment m : (*named.event)->moments) {
      const SkyPoint sun = sightPoint(*request.model, request.place, *request.zone, m);
      const Point at = frame.at(sun.azimuth, sun.elevation);
      model.marks.push_back({"twilight",
                             std::string(named.row->words) + " " + eventClock(*request.zone, m) +
                                 ", " + calendar::isoDateText(path.date),
                             {at},
                             3.0,
                             "mark",
                             boxAround(at, 4),
                             std::nullopt});
      group.marks.push_back(model.marks.size() - 1);
    }
  }
  model.groups.push_back(std::move(group));
}

// The labels of the marks, sunrise and sunset first.
void addMarkLabels(ChartModel& model, const std::vector<PendingLabel>& pending) {
  const std::vector<Offset> horizonOffsets = besideHorizon();
  const Box plot = plotBounds(model.frame);
  for (const bool horizon : {true, false}) {
    for (const PendingLabel& p : pending) {
      if (p.horizon != horizon) {
        continue;
      }
      const std::size_t k = addLabel(model, {{{p.text}, horizon ? kEventFont : kHourFont}}, p.line);
      addSpotsAround(model.labels[k], p.at, horizon ? horizonOffsets : kAroundDot, plot);
      if (!horizon) {
        keepNearestOwnDot(model, model.labels[k], model.marks[p.mark]);
      }
      model.marks[p.mark].label = k;
    }
  }
}

std::vector<LegendEntry> dayLegend(const ChartRequest& request, const ChartModel& model,
                                   const std::vector<DatePath>& paths) {
  const bool several = paths.size() > 1;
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
  // Only what the chart draws.
  if (hasMark(model, "hour")) {
    legend.push_back({Swatch::kDot, several ? "dot-4" : "dot-0", "whole hours, zone clock"});
  }
  if (hasMark(model, "sunrise") || hasMark(model, "sunset")) {
    legend.push_back({Swatch::kTriangle, "mark", "sunrise, sunset"});
  }
  if (hasMark(model, "twilight")) {
    legend.push_back({Swatch::kDot, "mark", "dawn, dusk"});
  }
  for (LegendEntry& band : bandLegend(model.frame)) {
    legend.push_back(std::move(band));
  }
  return legend;
}

// "The zone's clock changes on 2026-03-29: the hours are labelled on 2026-03-26's path
// (UTC+00:00) and on 2026-04-01's (UTC+01:00), each with its own date's reading beside its own
// dot."
std::string clockChangeSentence(const zones::TimeZone& zone, const std::vector<DatePath>& paths,
                                const std::vector<std::string>& changes,
                                const std::vector<std::size_t>& labelled) {
  std::string words;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    words += (i == 0 ? "" : ", ") + changes[i];
  }
  std::string text = "The zone's clock changes on " + words + ": the hours are labelled on ";
  for (std::size_t i = 0; i < labelled.size(); ++i) {
    const DatePath& path = paths[labelled[i]];
    const long offset = zone.offsetAt(clockMoment(zone, path.date, 12 * 60)).count();
    text += std::string(i == 0                     ? ""
                        : i + 1 == labelled.size() ? " and on "
                                                   : ", on ") +
            calendar::isoDateText(path.date) + (i == 0 ? "'s path" : "'s") + " (UTC" +
            text::displayOffsetText(offset) + ")";
  }
  return text + ", each with its own date's reading beside its own dot.";
}

}  // namespace

std::string drawDayChart(const ChartRequest& request) {
  const std::vector<DatePath> paths = computePaths(request);
  const bool several = paths.size() > 1;
  // One scale for every chart of the place: its year's, from the solstices' paths, unless the
  // dates' own is asked for or the sun never rises on them (then the scale fits the twilight).
  const ElevationSpan own = spanOf(paths);
  const bool neverRises = own.highest < 0.0;
  ElevationSpan span = own;
  if (!request.fit && !neverRises) {
    for (const int month : {6, 12}) {
      for (const SkyPoint& p : datePath(*request.model, request.place, *request.zone,
                                        {request.date.year, month, 21}, request.rows)) {
        span.lowest = std::min(span.lowest, p.elevation);
        span.highest = std::max(span.highest, p.elevation);
      }
    }
  }

  ChartModel model;
  model.frame = frameFor(
      request, span,
      request.centre.value_or(noonSideAzimuth(paths.front().line, request.place.latitude)));
  addGroundLabels(model);
  // The hours are labelled on one path of each run of dates on one offset of the clock, each
  // with its own date's reading: the first run on its first date, each later run on its last,
  // so that across a change the two readings of the dots of one moment stand on the two outer
  // sides of the paths.
  std::vector<almanac::UtcMoment> noons;
  for (const DatePath& path : paths) {
    noons.push_back(clockMoment(*request.zone, path.date, 12 * 60));
  }
  const auto changesAt = [&](std::size_t i) {
    return i > 0 && i < paths.size() &&
           request.zone->offsetAt(noons[i]) != request.zone->offsetAt(noons[i - 1]);
  };
  std::vector<std::string> changes;
  std::vector<std::size_t> labelled;
  std::vector<PendingLabel> pending;
  bool afterChange = false;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (changesAt(i)) {
      changes.push_back(calendar::isoDateText(paths[i].date));
      afterChange = true;
    }
    const bool runEnds = i + 1 == paths.size() || changesAt(i + 1);
    const bool labelHours = i == 0 || (afterChange && runEnds);
    if (labelHours) {
      labelled.push_back(i);
    }
    addPath(model, request, paths[i], i, several, labelHours, pending);
  }
  addMarkLabels(model, pending);
  if (request.horizon != nullptr) {
    model.skyline = skylineOutline(model.frame, *request.horizon);
  }
  placeLabels(model);
  withdrawLoneReadings(model);
  const std::string zone = zoneSummary(*request.zone, noons);
  model.legend = dayLegend(request, model, paths);
  if (request.horizon != nullptr) {
    model.legend.push_back({Swatch::kSkyline, "skyline", "the skyline of " + request.horizonName});
  }
  for (const DatePath& path : paths) {
    model.caption.push_back(eventsSentence(request, path));
  }
  if (request.horizon != nullptr) {
    model.caption.push_back(directSunSentence(*request.model, request.place, *request.zone,
                                              paths.front().date, paths.front().line,
                                              *request.horizon));
  }
  if (neverRises) {
    model.caption.push_back("The sun does not rise on " +
                            std::string(several ? "these dates" : "this date") +
                            ": the scale fits their twilight.");
  } else if (!request.fit) {
    model.caption.push_back(
        "The elevation scale is the place's for the whole year, the same on every date "
        "(--fit fits it to the dates drawn).");
  }
  if (own.lowest < model.frame.bottomElevation) {
    model.caption.push_back("The chart ends at " + signedDegrees(model.frame.bottomElevation) +
                            "; the path below it, in the night, is not drawn.");
  }
  if (const std::string centre = centreSentence(request, model.frame); !centre.empty()) {
    model.caption.push_back(centre);
  }
  if (!changes.empty()) {
    model.caption.push_back(clockChangeSentence(*request.zone, paths, changes, labelled));
  }
  for (std::string& s : conventionSentences(request, zone)) {
    model.caption.push_back(std::move(s));
  }

  std::string dates = calendar::isoDateText(paths.front().date);
  if (several) {
    dates += " to " + calendar::isoDateText(paths.back().date);
  }
  model.title = chartTitle(request, dates, zone);
  model.description = "Sun-path diagram, " + std::string(projectionName(model.frame.projection)) +
                      " projection, at latitude and longitude " + request.placeText + ", for " +
                      dates + ", times in " + zone + ", sun from the " +
                      request.model->info().name + " model.";
  for (const DatePath& path : paths) {
    model.description +=
        " " + calendar::isoDateText(path.date) + ": " + eventsSummary(request, path.events) + ".";
  }
  model.subtitle = dates + " " + std::string(kMiddleDot) + " " + zone + " " +
                   std::string(kMiddleDot) + " " + request.model->info().name + " model";

  return writeChart(model);
}

}  // namespace heliotab::chart
