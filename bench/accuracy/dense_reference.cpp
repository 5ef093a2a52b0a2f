// Positions by century and band of latitude; events by kind and band, each against the
// reference and, for the modern sun, against the full algorithm's own crossing of the same
// level, which tells where the two references disagree (slow, grazing crossings).
#include "dense_reference.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "almanac/event_kinds.hpp"
#include "almanac/event_search.hpp"
#include "almanac/sun_model.hpp"
#include "reference_fixture.hpp"
#include "spa/delta_t.hpp"
#include "spa/modern_model.hpp"
#include "spa/solar_position.hpp"
#include "spread.hpp"

namespace accuracy {
namespace {

using namespace heliotab;

const char* centuryOf(int year) {
  if (year < 1900)
    return "1800-1899";
  if (year < 2000)
    return "1900-1999";
  if (year < 2100)
    return "2000-2099";
  return "2100-2199";
}

const char* eventBandOf(double latitude) {
  const double a = std::fabs(latitude);
  if (a < 60)
    return "below 60";
  if (a < 66.5)
    return "60 to 65.5";
  return "66.6 to 80";
}

// The one ΔT a reference was made with, from its header; none where it took the program's own.
std::optional<double> deltaTOf(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line) && line.starts_with("#")) {
    if (line.starts_with("# delta_t ")) {
      return std::stod(line.substr(10));
    }
  }
  return std::nullopt;
}

bool within1987Years(almanac::UtcMoment moment) {
  const int year = yearOf(moment);
  return year >= 1901 && year <= 2099;
}

void printPositions(const char* name, const almanac::SunModel& model,
                    const std::vector<almanac::ReferencePosition>& reference, bool only1987Years) {
  Spread all;
  std::map<std::string, Spread> parts;
  for (const almanac::ReferencePosition& p : reference) {
    if (only1987Years && !within1987Years(p.moment)) {
      continue;
    }
    const almanac::SunSight sight = model.sightAt(p.moment, p.place);
    const double angle = almanac::skyAngle(sight.elevation, sight.azimuth, p.elevation, p.azimuth);
    all.add(angle);
    parts[centuryOf(yearOf(p.moment))].add(angle);
    parts[positionBandOf(p.place.latitude)].add(angle);
    if (!only1987Years && within1987Years(p.moment)) {
      parts["1901-2099"].add(angle);
    }
  }
  std::printf("| %s | all | %d | %.5f | %.5f |\n", name, all.count, all.rms(), all.largest);
  for (const auto& [part, s] : parts) {
    std::printf("| %s | %s | %d | %.5f | %.5f |\n", name, part.c_str(), s.count, s.rms(),
                s.largest);
  }
}

// The full algorithm at a moment given in seconds since 1970, with fractions; ΔT the one given,
// else the program's own at that moment.
spa::TopocentricSun fullSun(double seconds, const almanac::Place& place,
                            std::optional<double> deltaT) {
  const double julianDay = 2440587.5 + seconds / 86400.0;
  const double dt = deltaT ? *deltaT
                           : spa::deltaTSecondsAt(almanac::UtcMoment{
                                 std::chrono::seconds{static_cast<long long>(seconds)}});
  return spa::topocentricSun(spa::skyPlaceOf(spa::geocentricSun(julianDay, dt)),
                             spa::Observer{place.latitude, place.longitude, place.altitude});
}

// What a kind of event is a crossing of, minus its level: the elevation through the kind's level
// (the sunrise's lowered by the horizon's dip from a height, an --angle's its own), or the hour
// angle through 0 for the transit and through 180 for the antitransit.
double pastTheLevel(const std::string& kind, const spa::TopocentricSun& sun, double altitude) {
  if (const almanac::EventKindRow* row = almanac::findEventKind(tableKindOf(kind))) {
    if (row->crossing == almanac::Crossing::kTransit) {
      return std::remainder(sun.hourAngle, 360.0);
    }
    if (row->crossing == almanac::Crossing::kAntitransit) {
      return std::remainder(sun.hourAngle - 180.0, 360.0);
    }
    return sun.elevation - almanac::levelOf(*row, altitude);
  }
  return sun.elevation - anglesOfKind(kind).at(0);
}

// The full algorithm's crossing nearest `near`, within 20 minutes of it, to a millisecond; NaN
// when it has none there.
double fullCrossing(const std::string& kind, double near, const almanac::Place& place,
                    std::optional<double> deltaT) {
  const auto f = [&](double t) {
    return pastTheLevel(kind, fullSun(t, place, deltaT), place.altitude);
  };
  constexpr double kStep = 20;
  double best = NAN;
  for (int k = -60; k < 60; ++k) {
    double a = near + k * kStep;
    double b = a + kStep;
    double fa = f(a);
    double fb = f(b);
    if ((fa < 0) == (fb < 0) || std::fabs(fa - fb) > 90) {
      continue;
    }
    while (b - a > 0.001) {
      const double m = (a + b) / 2;
      const double fm = f(m);
      ((fm < 0) == (fa < 0) ? a : b) = m;
      fa = (fm < 0) == (fa < 0) ? fm : fa;
    }
    if (std::isnan(best) || std::fabs(a - near) < std::fabs(best - near)) {
      best = a;
    }
  }
  return best;
}

struct EventTally {
  Spread reference;  // the model minus the reference
  Spread full;       // the model minus the full algorithm's own crossing
  Spread between;    // the full algorithm minus the reference
  int unmatched = 0;
};

void printEvents(const char* name, const almanac::SunModel& model,
                 const std::vector<almanac::ReferenceEvent>& reference,
                 std::optional<double> deltaT, bool only1987Years, bool againstFull) {
  std::map<std::pair<std::string, std::string>, EventTally> tallies;
  for (const almanac::ReferenceEvent& event : reference) {
    if (only1987Years && !within1987Years(event.day.start)) {
      continue;
    }
    EventTally& tally = tallies[{tableKindOf(event.kind), eventBandOf(event.place.latitude)}];
    const almanac::DayEvents found =
        model.eventsOf(event.day, event.place, anglesOfKind(event.kind));
    const almanac::DayEvent* ours = nullptr;
    try {
      ours = &almanac::eventOfKind(found, tableKindOf(event.kind));
    } catch (const std::runtime_error&) {
      continue;  // not an event this model gives
    }
    if (ours->moments.size() != event.moments.size()) {
      ++tally.unmatched;
      continue;
    }
    for (std::size_t k = 0; k < event.moments.size(); ++k) {
      const auto at = static_cast<double>(ours->moments[k].time_since_epoch().count());
      tally.reference.add(at - event.moments[k]);
      if (againstFull) {
        const double full = fullCrossing(event.kind, at, event.place, deltaT);
        if (!std::isnan(full)) {
          tally.full.add(at - full);
          tally.between.add(full - event.moments[k]);
        }
      }
    }
  }
  for (const auto& [key, t] : tallies) {
    if (t.reference.count == 0 && t.unmatched == 0) {
      continue;
    }
    if (againstFull) {
      std::printf("| %s | %s | %s | %d | %.1f | %.1f | %.1f | %.1f | %d |\n", name,
                  key.first.c_str(), key.second.c_str(), t.reference.count, t.reference.rms(),
                  t.reference.largest, t.full.largest, t.between.largest, t.unmatched);
    } else {
      std::printf("| %s | %s | %s | %d | %.1f min | %.1f min | | | %d |\n", name, key.first.c_str(),
                  key.second.c_str(), t.reference.count, t.reference.rms() / 60,
                  t.reference.largest / 60, t.unmatched);
    }
  }
}

}  // namespace

std::vector<double> anglesOfKind(const std::string& kind) {
  const std::size_t colon = kind.find(':');
  return colon == std::string::npos ? std::vector<double>{}
                                    : std::vector<double>{std::stod(kind.substr(colon + 1))};
}

std::string tableKindOf(const std::string& kind) {
  return kind == "noon" ? "solar_noon" : kind;
}

namespace {

// The dense reference and both suns, the modern one set to the reference's delta T.
struct DenseSuns {
  almanac::ReferenceSun reference;
  std::optional<double> deltaT;
  std::unique_ptr<almanac::SunModel> modern;
  std::unique_ptr<almanac::SunModel> page;
};

DenseSuns denseSuns(const std::string& path) {
  DenseSuns suns{almanac::readReferenceSun(path), deltaTOf(path), nullptr, nullptr};
  almanac::ModelSettings settings;
  settings.deltaTSeconds = suns.deltaT;
  suns.modern = spa::makeModernModel(settings);
  suns.page = almanac::make1987Model();
  return suns;
}

void printEventsOf(const std::string& path, const DenseSuns& suns) {
  std::printf(
      "\nDay events of %s by kind and latitude (degrees N or S), in seconds: the model\nminus "
      "the reference, the model minus the solar position algorithm's own crossing of the level "
      "(its\nfull evaluation, to a millisecond), and that crossing minus the reference, where "
      "the two references\ndisagree. \"Unmatched\" counts dates where the model finds a "
      "different number of the event than\nthe reference.\n\n",
      path.c_str());
  std::printf(
      "| Model | Event | Latitude | Count | Vs reference: RMS | Vs reference: largest |"
      " Vs the full algorithm: largest | Full algorithm vs reference: largest | Unmatched |\n"
      "|---|---|---|---|---|---|---|---|---|\n");
  printEvents("modern", *suns.modern, suns.reference.events, suns.deltaT, false, true);
  printEvents("1987", *suns.page, suns.reference.events, suns.deltaT, true, false);
}

}  // namespace

void printDenseReport(const std::string& path) {
  const DenseSuns suns = denseSuns(path);
  std::printf("\n## Both models against the dense reference\n\n");
  std::printf(
      "astronomy-engine 2.1.19 (npm), %s, with one delta T (%.1f s) for both suns: %zu moments, "
      "twelve a\nyear from 1800 to 2199 at latitudes from 80 S to 80 N; the day's events on one "
      "date a year at\nlatitudes 0, 12.5 N, 23.4 S, 34 N, 40 S, 48.8 N, 55 S, 60 N and S, 64 N, "
      "66.6 N and S, 70 N, 78 N\nand 80 S in turn, and on a date every other year within 12 days "
      "of a solstice at 66.6 N and S,\n65.5 N and 67.5 S, where the crossings graze their "
      "levels (%zu event dates in all). The 1987 sun\nonly from 1901 to 2099, its years.\n\n",
      path.c_str(), suns.deltaT.value_or(0), suns.reference.positions.size(),
      suns.reference.events.size() / 9);
  std::printf(
      "| Model | Moments | Count | On the sky: RMS (deg) | On the sky: largest (deg) |\n"
      "|---|---|---|---|---|\n");
  printPositions("modern", *suns.modern, suns.reference.positions, false);
  printPositions("1987", *suns.page, suns.reference.positions, true);
  printEventsOf(path, suns);
}

void printEventsByLatitude(const std::string& path) {
  printEventsOf(path, denseSuns(path));
}

}  // namespace accuracy
