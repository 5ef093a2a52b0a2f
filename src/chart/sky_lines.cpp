// Date paths and hour lines from the sun model, and the moments they are taken at.
#include "chart/sky_lines.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace heliotab::chart {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

zones::LocalMoment localMidnight(const calendar::CivilDate& date) {
  return zones::LocalMoment{std::chrono::days{calendar::daysFromCivil(date)}};
}

// Minutes after midnight on the zone clock at the moment, 0..1439.
int clockMinutesAt(const zones::TimeZone& zone, UtcMoment moment) {
  const long long local = zones::localOf(zone, moment).time_since_epoch().count();
  long long secondOfDay = local % 86400;
  if (secondOfDay < 0) {
    secondOfDay += 86400;
  }
  return static_cast<int>(secondOfDay / 60);
}

// An angle's difference brought into -180..180.
double wrappedDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d > 180.0) {
    d -= 360.0;
  } else if (d < -180.0) {
    d += 360.0;
  }
  return d;
}

}  // namespace

UtcMoment clockMoment(const zones::TimeZone& zone, const calendar::CivilDate& date,
                      long minuteOfDay) {
  return zones::firstMomentFrom(zone, localMidnight(date) + minutes{minuteOfDay});
}

UtcMoment solarMoment(const almanac::SunModel& model, const almanac::Place& place,
                      const calendar::CivilDate& date, long minuteOfDay) {
  const double target = static_cast<double>(minuteOfDay) / 4.0 - 180.0;
  // Mean solar time at the place's longitude first; the hour angle then moves 15 degrees an
  // hour, so a few corrections settle it to the second.
  const double meanSeconds = static_cast<double>(minuteOfDay) * 60.0 - place.longitude * 240.0;
  UtcMoment moment{std::chrono::days{calendar::daysFromCivil(date)} +
                   seconds{std::llround(meanSeconds)}};
  for (int i = 0; i < 4; ++i) {
    const double off = wrappedDegrees(target - model.sightAt(moment, place).hourAngle);
    const long long step = std::llround(off * 240.0);
    if (step == 0) {
      break;
    }
    moment += seconds{step};
  }
  return moment;
}

SkyPoint sightPoint(const almanac::SunModel& model, const almanac::Place& place,
                    const zones::TimeZone& zone, UtcMoment moment) {
  const almanac::SunSight sight = model.sightAt(moment, place);
  return {moment, sight.azimuth, sight.elevation, clockMinutesAt(zone, moment)};
}

SkyLine datePath(const almanac::SunModel& model, const almanac::Place& place,
                 const zones::TimeZone& zone, const calendar::CivilDate& date,
                 const zones::ClockRange& range) {
  SkyLine line;
  for (const UtcMoment moment : zones::rowMomentsOf(zone, date, range)) {
    line.push_back(sightPoint(model, place, zone, moment));
  }
  return line;
}

SkyLine midnightStep(const almanac::SunModel& model, const almanac::Place& place,
                     const zones::TimeZone& zone, const calendar::CivilDate& date,
                     const zones::ClockRange& range, const SkyLine& path) {
  if (path.empty() || range.toSeconds || path.back().elevation < 0.0) {
    return {};
  }
  const UtcMoment next = clockMoment(zone, calendar::addDays(date, 1), range.fromSeconds / 60);
  return {path.back(), sightPoint(model, place, zone, next)};
}

std::vector<SkyLine> eventSteps(const almanac::SunModel& model, const almanac::Place& place,
                                const zones::TimeZone& zone, const SkyLine& path,
                                const std::vector<almanac::DayEvents>& days) {
  std::vector<SkyLine> steps;
  if (path.empty()) {
    return steps;
  }
  const std::chrono::hours near{2};
  for (const almanac::DayEvents& events : days) {
    for (const bool rising : {true, false}) {
      const std::optional<almanac::DayEvent>& event =
          events[rising ? almanac::EventKind::kSunrise : almanac::EventKind::kSunset];
      if (!event) {
        continue;
      }
      for (const UtcMoment m : event->moments) {
        // Where the rows run past the event, the path passes the sun's place then by itself.
        const bool passed =
            std::adjacent_find(path.begin(), path.end(), [m](const SkyPoint& a, const SkyPoint& b) {
              return a.moment <= m && m <= b.moment;
            }) != path.end();
        if (passed) {
          continue;
        }
        const SkyPoint* sunny = nullptr;
        for (const SkyPoint& p : path) {
          const bool side = rising ? p.moment >= m : p.moment <= m;
          const auto apart = [m](const SkyPoint& q) { return std::chrono::abs(q.moment - m); };
          if (side && p.elevation >= 0.0 && apart(p) <= near &&
              (sunny == nullptr || apart(p) < apart(*sunny))) {
            sunny = &p;
          }
        }
        if (sunny != nullptr) {
          steps.push_back({*sunny, sightPoint(model, place, zone, m)});
        }
      }
    }
  }
  return steps;
}

std::vector<calendar::CivilDate> hourLineDates(int year) {
  std::vector<calendar::CivilDate> dates;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= 26; day += 5) {
      dates.push_back({year, month, day});
    }
  }
  dates.push_back({year + 1, 1, 1});
  return dates;
}

std::chrono::seconds standardOffset(const zones::TimeZone& zone, int year) {
  std::chrono::seconds least = zone.offsetAt(clockMoment(zone, {year, 1, 1}, 12 * 60));
  for (int month = 1; month <= 12; ++month) {
    for (const int day : {1, 15}) {
      least = std::min(least, zone.offsetAt(clockMoment(zone, {year, month, day}, 12 * 60)));
    }
  }
  return least;
}

SkyLine hourLine(const almanac::SunModel& model, const almanac::Place& place,
                 const zones::TimeZone& zone, int year, int hour, HourClock clock) {
  const seconds standard = standardOffset(zone, year);
  SkyLine line;
  for (const calendar::CivilDate& date : hourLineDates(year)) {
    UtcMoment moment;
    switch (clock) {
      case HourClock::kStandard:
        moment = UtcMoment{std::chrono::days{calendar::daysFromCivil(date)} +
                           std::chrono::hours{hour} - standard};
        break;
      case HourClock::kSolar:
        moment = solarMoment(model, place, date, hour * 60L);
        break;
      case HourClock::kCivil:
        moment = clockMoment(zone, date, hour * 60L);
        break;
    }
    line.push_back(sightPoint(model, place, zone, moment));
  }
  return line;
}

almanac::DayEvents eventsOnDate(const almanac::SunModel& model, const almanac::Place& place,
                                const zones::TimeZone& zone, const calendar::CivilDate& date) {
  return model.eventsOf(zones::daySpanOf(zone, date), place, {});
}

}  // namespace heliotab::chart
