// How far each of the table's two suns is from an independent reference: astronomy-engine's
// positions and day events in tests/almanac/fixtures/reference_sun.tsv (1901..2099, latitudes
// -80..80, ΔT the same as the modern sun's). Also how far the modern sun's interpolated sights
// are from its full evaluation. With DENSE (bench/accuracy/reference_dense.tsv), also both models
// against that denser reference over 1800..2199 (dense_reference.hpp). Prints Markdown tables on
// standard output.
//
//   model_accuracy FIXTURE [DENSE]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "almanac/event_kinds.hpp"
#include "almanac/sun_model.hpp"
#include "dense_reference.hpp"
#include "reference_fixture.hpp"
#include "spa/delta_t.hpp"
#include "spa/modern_model.hpp"
#include "spa/solar_position.hpp"
#include "spread.hpp"

namespace {

using namespace heliotab;
using almanac::UtcMoment;

using accuracy::Spread;
using accuracy::yearOf;

const char* eraOf(int year) {
  if (year <= 1950)
    return "1901-1950";
  if (year <= 2000)
    return "1951-2000";
  if (year <= 2050)
    return "2001-2050";
  return "2051-2099";
}

void positions(const char* name, const almanac::SunModel& model,
               const std::vector<almanac::ReferencePosition>& reference) {
  Spread all;
  Spread elevation;
  std::map<std::string, Spread> eras;
  std::map<std::string, Spread> bands;
  int faults = 0;
  for (const almanac::ReferencePosition& p : reference) {
    try {
      const almanac::SunSight sight = model.sightAt(p.moment, p.place);
      const double angle =
          almanac::skyAngle(sight.elevation, sight.azimuth, p.elevation, p.azimuth);
      all.add(angle);
      elevation.add(sight.elevation - p.elevation);
      eras[eraOf(yearOf(p.moment))].add(angle);
      bands[accuracy::positionBandOf(p.place.latitude)].add(angle);
    } catch (...) {
      ++faults;
    }
  }
  std::printf("| %s | all | %d | %.5f | %.5f | %.5f |\n", name, all.count, all.rms(), all.largest,
              elevation.largest);
  for (const auto& [era, s] : eras) {
    std::printf("| %s | %s | %d | %.5f | %.5f | |\n", name, era.c_str(), s.count, s.rms(),
                s.largest);
  }
  for (const auto& [band, s] : bands) {
    std::printf("| %s | %s | %d | %.5f | %.5f | |\n", name, band.c_str(), s.count, s.rms(),
                s.largest);
  }
  if (faults) {
    std::printf("| %s | division faults | %d | | | |\n", name, faults);
  }
}

void events(const char* name, const almanac::SunModel& model,
            const std::vector<almanac::ReferenceEvent>& reference) {
  struct Tally {
    Spread seconds;
    int missing = 0;  // the reference has it and the model does not, or the other way
    int absent = 0;   // the model does not give this event at all
  };
  std::map<std::string, Tally> kinds;
  // The event table's kinds in its order, then the reference's --angle kinds.
  std::vector<std::string> order;
  for (const almanac::EventKindRow& row : almanac::eventKinds()) {
    order.emplace_back(row.key);
  }
  for (const almanac::ReferenceEvent& event : reference) {
    if (!accuracy::anglesOfKind(event.kind).empty() &&
        std::find(order.begin(), order.end(), event.kind) == order.end()) {
      order.push_back(event.kind);
    }
  }
  for (const almanac::ReferenceEvent& event : reference) {
    Tally& tally = kinds[event.kind];
    almanac::DayEvents found;
    try {
      found = model.eventsOf(event.day, event.place, accuracy::anglesOfKind(event.kind));
    } catch (...) {
      ++tally.missing;
      continue;
    }
    const almanac::DayEvent* ours = nullptr;
    try {
      ours = &almanac::eventOfKind(found, event.kind);
    } catch (...) {
      ++tally.absent;
      continue;
    }
    if (ours->moments.size() != event.moments.size()) {
      ++tally.missing;
      continue;
    }
    for (std::size_t k = 0; k < event.moments.size(); ++k) {
      tally.seconds.add(static_cast<double>(ours->moments[k].time_since_epoch().count()) -
                        event.moments[k]);
    }
  }
  for (const std::string& kind : order) {
    const Tally& t = kinds[kind];
    if (t.absent > 0 && t.seconds.count == 0) {
      std::printf("| %s | %s | not given | | | |\n", name, kind.c_str());
      continue;
    }
    std::printf("| %s | %s | %d | %.1f | %.1f | %d |\n", name, kind.c_str(), t.seconds.count,
                t.seconds.rms(), t.seconds.largest, t.missing);
  }
}

// The modern sun's sights (daily evaluations, interpolated) against the full evaluation of the
// algorithm at each moment, 1800..2199, any latitude.
double interpolationLargest() {
  using namespace std::chrono;
  const auto model = spa::makeModernModel(almanac::ModelSettings{});
  std::mt19937_64 random(2026);
  const long long first = sys_seconds{sys_days{1800y / January / 1}}.time_since_epoch().count();
  const long long last = sys_seconds{sys_days{2200y / January / 1}}.time_since_epoch().count();
  std::uniform_int_distribution<long long> moments(first, last - 1);
  std::uniform_real_distribution<double> latitudes(-89.9, 89.9);
  std::uniform_real_distribution<double> longitudes(-180.0, 180.0);
  double largest = 0;
  for (int k = 0; k < 20000; ++k) {
    const sys_seconds moment{seconds{moments(random)}};
    const almanac::Place place{latitudes(random), longitudes(random), 0.0};
    const almanac::SunSight fast = model->sightAt(moment, place);
    const spa::GeocentricSun sun =
        spa::geocentricSun(spa::julianDayOf(moment), spa::deltaTSecondsAt(moment));
    const spa::TopocentricSun full =
        spa::topocentricSun(spa::skyPlaceOf(sun), spa::Observer{place.latitude, place.longitude});
    largest = std::max(
        largest, almanac::skyAngle(fast.elevation, fast.azimuth, full.elevation, full.azimuth));
  }
  return largest;
}

// The cost of one sight of the modern sun, in microseconds: the full algorithm at each moment,
// and the model's sights (a daily evaluation, interpolated), over a year at 15-minute steps.
void sightCost() {
  using namespace std::chrono;
  const auto model = spa::makeModernModel(almanac::ModelSettings{});
  const almanac::Place place{40.0, -75.0, 0.0};
  const sys_seconds start = sys_days{2026y / January / 1};
  constexpr int kSights = 35040;
  double sink = 0;
  const auto t0 = steady_clock::now();
  for (int k = 0; k < kSights; ++k) {
    const sys_seconds moment = start + minutes{15 * k};
    const spa::GeocentricSun sun =
        spa::geocentricSun(spa::julianDayOf(moment), spa::deltaTSecondsAt(moment));
    sink += spa::topocentricSun(spa::skyPlaceOf(sun), spa::Observer{40.0, -75.0}).elevation;
  }
  const auto t1 = steady_clock::now();
  for (int k = 0; k < kSights; ++k) {
    sink += model->sightAt(start + minutes{15 * k}, place).elevation;
  }
  const auto t2 = steady_clock::now();
  const auto micro = [](auto d) { return duration<double, std::micro>(d).count() / kSights; };
  std::printf(
      "\nOne sight of the modern sun, over %d sights (a year at 15-minute steps): %.2f "
      "microseconds "
      "with the full\nalgorithm, %.2f as the model gives it (checksum %.0f).\n",
      kSights, micro(t1 - t0), micro(t2 - t1), sink);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: model_accuracy FIXTURE [DENSE]\n");
    return 2;
  }
  almanac::ReferenceSun reference;
  std::string source;
  try {
    reference = almanac::readReferenceSun(argv[1]);
    std::ifstream file(argv[1]);
    std::getline(file, source);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "model_accuracy: %s\n", error.what());
    return 1;
  }
  const auto modern = spa::makeModernModel(almanac::ModelSettings{});
  const auto page = almanac::make1987Model();

  std::printf("\n## The two models against an independent reference\n\n");
  std::printf("%s\n\n", source.substr(source.find_first_not_of("# ")).c_str());
  std::printf(
      "Positions: the sun's centre seen from the place without refraction, at moments spread "
      "over\nevery year from 1901 to 2099 and latitudes from 80 S to 80 N.\n\n");
  std::printf(
      "| Model | Moments | Count | On the sky: RMS (deg) | On the sky: largest (deg) |"
      " Elevation: largest (deg) |\n|---|---|---|---|---|---|\n");
  positions("modern", *modern, reference.positions);
  positions("1987", *page, reference.positions);

  std::printf(
      "\nDay events: the model minus the reference's own altitude and hour-angle searches, in "
      "seconds,\nwith the same levels (sunrise: the centre at -0.8333 degree). \"Unmatched\" "
      "counts dates where\none finds a different number of the event than the other.\n\n");
  std::printf(
      "| Model | Event | Count | RMS (s) | Largest (s) | Unmatched |\n|---|---|---|---|---|---|\n");
  events("modern", *modern, reference.events);
  events("1987", *page, reference.events);

  std::printf(
      "\nThe modern sun's sights, evaluated once a day and interpolated, against the full "
      "algorithm at each\nmoment (20000 moments, 1800 to 2199, any latitude): at most %.7f "
      "degree apart on the sky.\n",
      interpolationLargest());
  sightCost();
  accuracy::printEventsByLatitude(argv[1]);
  if (argc == 3) {
    try {
      accuracy::printDenseReport(argv[2]);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "model_accuracy: %s\n", error.what());
      return 1;
    }
  }
  return 0;
}
