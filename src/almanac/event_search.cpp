// The search samples the elevation each hour from an hour before the date to an hour after it,
// finds its turning points by a golden-section search between the samples, and cuts the date at
// them into pieces where the elevation only rises or only falls. In each piece a level is
// crossed at most once; the crossing is bracketed by the samples and halved down to one second.
#include "almanac/event_search.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace heliotab::almanac {
namespace {

using Second = long long;

constexpr Second kSampleStep = 3600;

// A level the sun's centre crosses, and the words for its crossings and their absence.
struct Level {
  double elevation;
  const char* rising;      // "sunrise", "civil dawn", ...
  const char* setting;     // "sunset", "civil dusk", ...
  const char* nightWords;  // said when the sun stays above it but not above the horizon
};

struct Sample {
  Second at = 0;
  double elevation = 0.0;
  double hourAngle = 0.0;
};

class Search {
 public:
  Search(const SunModel& model, const Place& place) : model_(model), place_(place) {}

  Sample sampleAt(Second at) const {
    const SunSight sight = model_.sightAt(UtcMoment{std::chrono::seconds{at}}, place_);
    return Sample{at, sight.elevation, sight.hourAngle};
  }

  double elevationAt(Second at) const { return sampleAt(at).elevation; }

  // The second nearest the turning point of the elevation in [low, high]: its highest point
  // when `highest`, else its lowest.
  Second turningPoint(Second low, Second high, bool highest) const {
    const double sign = highest ? 1.0 : -1.0;
    constexpr double kGolden = 0.6180339887498949;
    double a = static_cast<double>(low);
    double b = static_cast<double>(high);
    double c = b - kGolden * (b - a);
    double d = a + kGolden * (b - a);
    double fc = sign * elevationAt(std::llround(c));
    double fd = sign * elevationAt(std::llround(d));
    while (b - a > 2.0) {
      if (fc > fd) {
        b = d;
        d = c;
        fd = fc;
        c = b - kGolden * (b - a);
        fc = sign * elevationAt(std::llround(c));
      } else {
        a = c;
        c = d;
        fc = fd;
        d = a + kGolden * (b - a);
        fd = sign * elevationAt(std::llround(d));
      }
    }
    return std::llround((a + b) / 2.0);
  }

  // The second nearest where `value(t) - level` changes sign between `low` and `high`, which
  // straddle it (their values are given).
  template <typename Value>
  Second crossing(Second low, double valueLow, Second high, double valueHigh, double level,
                  const Value& value) const {
    bool lowAbove = valueLow >= level;
    while (high - low > 1) {
      const Second middle = low + (high - low) / 2;
      const double v = value(middle);
      if ((v >= level) == lowAbove) {
        low = middle;
        valueLow = v;
      } else {
        high = middle;
        valueHigh = v;
      }
    }
    const double fraction = (level - valueLow) / (valueHigh - valueLow);
    return fraction < 0.5 ? low : high;
  }

 private:
  const SunModel& model_;
  const Place& place_;
};

// A piece of the date where the elevation only rises or only falls: its two ends.
struct Piece {
  Sample first;
  Sample last;
};

struct Crossings {
  std::vector<Second> rising;
  std::vector<Second> setting;
  Second timeAbove = 0;
};

Crossings crossingsOf(const Search& search, const std::vector<Sample>& samples,
                      const std::vector<Piece>& pieces, double level) {
  Crossings found;
  const auto elevation = [&search](Second at) { return search.elevationAt(at); };
  for (const Piece& piece : pieces) {
    const bool startsAbove = piece.first.elevation >= level;
    const bool endsAbove = piece.last.elevation >= level;
    if (startsAbove == endsAbove) {
      found.timeAbove += startsAbove ? piece.last.at - piece.first.at : 0;
      continue;
    }
    // Narrow the bracket to the hourly samples that straddle the level.
    Sample low = piece.first;
    Sample high = piece.last;
    for (const Sample& sample : samples) {
      if (sample.at <= low.at || sample.at >= high.at) {
        continue;
      }
      if ((sample.elevation >= level) == startsAbove) {
        low = sample;
      } else {
        high = sample;
        break;
      }
    }
    const Second at =
        search.crossing(low.at, low.elevation, high.at, high.elevation, level, elevation);
    if (endsAbove) {
      found.rising.push_back(at);
      found.timeAbove += piece.last.at - at;
    } else {
      found.setting.push_back(at);
      found.timeAbove += at - piece.first.at;
    }
  }
  return found;
}

DayEvent eventOf(const std::vector<Second>& moments, Second end, const std::string& absence) {
  DayEvent event;
  for (const Second at : moments) {
    if (at < end) {
      event.moments.push_back(UtcMoment{std::chrono::seconds{at}});
    }
  }
  if (event.moments.empty()) {
    event.absence = absence;
  }
  return event;
}

}  // namespace

double sunriseElevation(double altitude) {
  const double dip = altitude > 0.0 ? 1.76 / 60.0 * std::sqrt(altitude) : 0.0;
  return -0.8333 - dip;
}

DayEvents searchDayEvents(const SunModel& model, const DaySpan& day, const Place& place) {
  const Search search(model, place);
  const Second start = day.start.time_since_epoch().count();
  const Second end = day.end.time_since_epoch().count();

  std::vector<Sample> samples;
  for (Second at = start - kSampleStep;; at += kSampleStep) {
    samples.push_back(search.sampleAt(at));
    if (at >= end + kSampleStep) {
      break;
    }
  }

  // The date's pieces, cut at the turning points of the elevation inside it.
  std::vector<Sample> cuts{search.sampleAt(start)};
  for (std::size_t k = 1; k + 1 < samples.size(); ++k) {
    const double before = samples[k - 1].elevation;
    const double here = samples[k].elevation;
    const double after = samples[k + 1].elevation;
    const bool highest = here >= before && here > after;
    const bool lowest = here <= before && here < after;
    if (!highest && !lowest) {
      continue;
    }
    const Second at = search.turningPoint(samples[k - 1].at, samples[k + 1].at, highest);
    if (at > cuts.back().at && at < end) {
      cuts.push_back(search.sampleAt(at));
    }
  }
  cuts.push_back(search.sampleAt(end));
  std::vector<Piece> pieces;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    pieces.push_back(Piece{cuts[k], cuts[k + 1]});
  }
  const auto lowest = std::min_element(cuts.begin(), cuts.end(),
                                       [](auto& a, auto& b) { return a.elevation < b.elevation; });
  const auto highest = std::max_element(cuts.begin(), cuts.end(),
                                        [](auto& a, auto& b) { return a.elevation < b.elevation; });

  const double horizon = sunriseElevation(place.altitude);
  const bool alwaysUp = lowest->elevation >= horizon;
  // Each level's events, and why one is missing: the sun stays above the level all date, or
  // below it, or crosses it only the other way on this date.
  const auto eventsAt = [&](const Level& level, std::optional<DayEvent>& rising,
                            std::optional<DayEvent>& setting) {
    const Crossings found = crossingsOf(search, samples, pieces, level.elevation);
    const std::string above = alwaysUp ? "polar day" : level.nightWords;
    const auto why = [&](const char* name) {
      if (lowest->elevation >= level.elevation) {
        return above;
      }
      if (highest->elevation < level.elevation) {
        return std::string("polar night");
      }
      return std::string("no ") + name + " on this date";
    };
    rising = eventOf(found.rising, end, why(level.rising));
    setting = eventOf(found.setting, end, why(level.setting));
    return found;
  };

  DayEvents events;
  const Crossings sun =
      eventsAt(Level{horizon, "sunrise", "sunset", "polar day"}, events.sunrise, events.sunset);
  eventsAt(Level{-6.0, "civil dawn", "civil dusk", "no civil night"}, events.civilDawn,
           events.civilDusk);
  eventsAt(Level{-12.0, "nautical dawn", "nautical dusk", "no nautical night"}, events.nauticalDawn,
           events.nauticalDusk);
  eventsAt(Level{-18.0, "astronomical dawn", "astronomical dusk", "no astronomical night"},
           events.astronomicalDawn, events.astronomicalDusk);
  events.dayLength = std::chrono::seconds{sun.timeAbove};

  // Solar noon: the hour angle passes zero going west.
  std::vector<Second> transits;
  const auto hourAngle = [&search](Second at) { return search.sampleAt(at).hourAngle; };
  for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
    const Sample& a = samples[k];
    const Sample& b = samples[k + 1];
    if (a.hourAngle < 0.0 && b.hourAngle >= 0.0 && b.hourAngle - a.hourAngle < 180.0) {
      const Second at = search.crossing(a.at, a.hourAngle, b.at, b.hourAngle, 0.0, hourAngle);
      if (at >= start && at < end) {
        transits.push_back(at);
      }
    }
  }
  events.solarNoon = eventOf(transits, end, "no transit on this date");
  if (!transits.empty()) {
    events.noonElevation = search.elevationAt(transits.front());
  }
  return events;
}

}  // namespace heliotab::almanac
