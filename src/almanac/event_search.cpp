// The search samples the elevation each hour from an hour before the date to an hour after it,
// finds its turning points by a golden-section search between the samples, and cuts the date at
// them into pieces where the elevation only rises or only falls. In each piece a level is
// crossed at most once; the crossing is bracketed by the samples and narrowed down to one
// second by false position (the Illinois variant), which needs far fewer sights than halving
// on a curve as smooth as the sun's. Each level is searched once, however many kinds cross it.
#include "almanac/event_search.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace heliotab::almanac {
namespace {

using Second = long long;

constexpr Second kSampleStep = 3600;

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
  // straddle it (their values are given). Each guess is the straight line's between the ends;
  // where one end has stayed put twice, its distance from the level counts half (Illinois), so
  // that a bent curve does not hold the guesses to one side.
  template <typename Value>
  Second crossing(Second low, double valueLow, Second high, double valueHigh, double level,
                  const Value& value) const {
    const bool lowAbove = valueLow >= level;
    double leanLow = valueLow - level;
    double leanHigh = valueHigh - level;
    int lowKept = 0;
    int highKept = 0;
    while (high - low > 1) {
      const double guess = static_cast<double>(low) +
                           leanLow / (leanLow - leanHigh) * static_cast<double>(high - low);
      const Second middle = std::clamp<Second>(std::llround(guess), low + 1, high - 1);
      const double v = value(middle);
      if ((v >= level) == lowAbove) {
        low = middle;
        valueLow = v;
        leanLow = v - level;
        highKept += 1;
        lowKept = 0;
        if (highKept >= 2) {
          leanHigh /= 2.0;
        }
      } else {
        high = middle;
        valueHigh = v;
        leanHigh = v - level;
        lowKept += 1;
        highKept = 0;
        if (lowKept >= 2) {
          leanLow /= 2.0;
        }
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

// The crossings of one level, each with the level as its elevation; `absence` when none falls
// within the date.
DayEvent eventOf(const std::vector<Second>& moments, Second end, double level, Absence absence) {
  DayEvent event;
  event.level = level;
  for (const Second at : moments) {
    if (at < end) {
      event.moments.push_back(UtcMoment{std::chrono::seconds{at}});
      event.elevations.push_back(level);
    }
  }
  if (event.moments.empty()) {
    event.absence = absence;
  }
  return event;
}

// The moments in [start, end) where the hour angle passes `angle` going west: 0 at the transit,
// 180 at the antitransit (where it leaps from 180 to -180, so it is read in 0..360 there).
std::vector<Second> meridianPassages(const Search& search, const std::vector<Sample>& samples,
                                     Second start, Second end, bool antitransit) {
  const auto unwrapped = [antitransit](double hourAngle) {
    return antitransit && hourAngle < 0.0 ? hourAngle + 360.0 : hourAngle;
  };
  const double target = antitransit ? 180.0 : 0.0;
  const auto hourAngle = [&](Second at) { return unwrapped(search.sampleAt(at).hourAngle); };
  std::vector<Second> found;
  for (std::size_t k = 0; k + 1 < samples.size(); ++k) {
    const double a = unwrapped(samples[k].hourAngle);
    const double b = unwrapped(samples[k + 1].hourAngle);
    if (a < target && b >= target && b - a < 180.0) {
      const Second at = search.crossing(samples[k].at, a, samples[k + 1].at, b, target, hourAngle);
      if (at >= start && at < end) {
        found.push_back(at);
      }
    }
  }
  return found;
}

}  // namespace

double sunriseElevation(double altitude) {
  const double dip = altitude > 0.0 ? 1.76 / 60.0 * std::sqrt(altitude) : 0.0;
  return -0.8333 - dip;
}

double levelOf(const EventKindRow& row, double altitude) {
  switch (row.source) {
    case LevelSource::kHorizon:
      return sunriseElevation(altitude);
    case LevelSource::kElevation:
      return row.elevation;
    case LevelSource::kMeridian:
      return 0.0;
  }
  return 0.0;
}

DayEvents searchDayEvents(const SunModel& model, const DaySpan& day, const Place& place,
                          std::span<const double> angles) {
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
  const auto byElevation = [](const Sample& a, const Sample& b) {
    return a.elevation < b.elevation;
  };
  const double lowest = std::min_element(cuts.begin(), cuts.end(), byElevation)->elevation;
  const double highest = std::max_element(cuts.begin(), cuts.end(), byElevation)->elevation;
  const double horizon = sunriseElevation(place.altitude);

  // Why a level is not crossed one way: the sun stays above it all date (with or without a
  // polar day), or below it (with or without a polar night), or crosses it only the other way.
  const auto absenceAt = [&](double level) {
    if (lowest >= level) {
      return lowest >= horizon ? Absence::kPolarDay : Absence::kNoNightAtLevel;
    }
    if (highest < level) {
      return highest < horizon ? Absence::kPolarNight : Absence::kNoDayAtLevel;
    }
    return Absence::kNotThisDate;
  };
  // Each level's crossings, searched once.
  std::vector<std::pair<double, Crossings>> searched;
  const auto crossingsAt = [&](double level) -> const Crossings& {
    for (const auto& [known, found] : searched) {
      if (known == level) {
        return found;
      }
    }
    searched.emplace_back(level, crossingsOf(search, samples, pieces, level));
    return searched.back().second;
  };
  const auto crossingEvent = [&](double level, Crossing way) {
    const Crossings& found = crossingsAt(level);
    return eventOf(way == Crossing::kRising ? found.rising : found.setting, end, level,
                   absenceAt(level));
  };

  DayEvents events;
  for (const EventKindRow& row : eventKinds()) {
    if (row.source != LevelSource::kMeridian) {
      events[row.kind] = crossingEvent(levelOf(row, place.altitude), row.crossing);
      continue;
    }
    DayEvent passage;
    for (const Second at :
         meridianPassages(search, samples, start, end, row.crossing == Crossing::kAntitransit)) {
      passage.moments.push_back(UtcMoment{std::chrono::seconds{at}});
      passage.elevations.push_back(search.elevationAt(at));
    }
    // The sun passes the meridian every date, seen or not, but a date may miss a passage
    // where it is just over 24 hours from the one before.
    passage.absence = passage.moments.empty() ? Absence::kNotThisDate : Absence::kNone;
    events[row.kind] = passage;
  }
  for (const double level : angles) {
    events.angles.push_back(AngleEvents{level, crossingEvent(level, Crossing::kRising),
                                        crossingEvent(level, Crossing::kSetting)});
  }
  events.dayLength = std::chrono::seconds{crossingsAt(horizon).timeAbove};
  return events;
}

}  // namespace heliotab::almanac
