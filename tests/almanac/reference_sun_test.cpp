// The modern sun against an independent planetary theory (astronomy-engine, given the same ΔT):
// positions within 0.002 degree on the sky and events within 2 seconds, over 1901..2099 and
// latitudes -80..80.
//
// The two suns differ by up to about 0.0006 degree on the sky. Where the sun crosses a level at
// 0.02 degree a minute or faster, that difference moves the moment by less than 2 seconds, and
// the event is held to 2 seconds. Where it barely dips below a level and comes back (a twilight
// at the edge of its season), it crosses so slowly that the difference moves the moment by more;
// there an event is held to the time the sun takes to move 0.0006 degree in elevation, and to
// the full algorithm's own crossing within a second.
#include "reference_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iomanip>

#include "almanac/event_search.hpp"
#include "spa/delta_t.hpp"
#include "spa/modern_model.hpp"
#include "spa/solar_position.hpp"

namespace heliotab::almanac {
namespace {

constexpr double kSkyDifference = 0.0006;
constexpr double kFastCrossing = 0.02;  // degrees a minute

const ReferenceSun& reference() {
  static const ReferenceSun sun = readReferenceSun(HELIOTAB_FIXTURES "/reference_sun.tsv");
  return sun;
}

std::string where(const Place& place, UtcMoment moment) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(4) << "lat " << place.latitude << " lon "
       << place.longitude << " alt " << place.altitude << " at "
       << moment.time_since_epoch().count();
  return text.str();
}

TEST(ReferenceSun, PositionsAgreeWithinTwoThousandthsOfADegree) {
  const auto model = spa::makeModernModel(ModelSettings{});
  ASSERT_GT(reference().positions.size(), 500u);
  for (const ReferencePosition& position : reference().positions) {
    const SunSight sight = model->sightAt(position.moment, position.place);
    EXPECT_LE(skyAngle(sight.elevation, sight.azimuth, position.elevation, position.azimuth), 0.002)
        << where(position.place, position.moment);
  }
}

// The level of an --angle kind ("angle_rising:10"), or none.
std::vector<double> anglesOf(const std::string& kind) {
  const std::size_t colon = kind.find(':');
  if (colon == std::string::npos) {
    return {};
  }
  return {std::stod(kind.substr(colon + 1))};
}

// Every kind of the event table, golden and blue hour among them, and the --angle levels, at
// every date of the reference.
TEST(ReferenceSun, EventsAgreeWithinTwoSeconds) {
  const auto model = spa::makeModernModel(ModelSettings{});
  ASSERT_GT(reference().events.size(), 100u);
  for (const ReferenceEvent& event : reference().events) {
    const std::vector<double> angles = anglesOf(event.kind);
    const DayEvents events = model->eventsOf(event.day, event.place, angles);
    const DayEvent& ours = eventOfKind(events, event.kind);
    const std::string context = event.kind + " " + where(event.place, event.day.start);
    ASSERT_EQ(ours.moments.size(), event.moments.size())
        << context << " " << absenceCode(ours.absence);
    const EventKindRow* row = findEventKind(event.kind);
    const bool passage = row != nullptr && row->source == LevelSource::kMeridian;
    for (std::size_t k = 0; k < ours.moments.size(); ++k) {
      const UtcMoment at = ours.moments[k];
      double tolerance = 2.0;
      if (!passage) {
        const double rate =
            std::abs(model->sightAt(at + std::chrono::seconds{30}, event.place).elevation -
                     model->sightAt(at - std::chrono::seconds{30}, event.place).elevation) /
            60.0;
        tolerance = rate >= kFastCrossing ? 2.0 : std::max(tolerance, kSkyDifference / rate);
      }
      EXPECT_NEAR(static_cast<double>(at.time_since_epoch().count()), event.moments[k], tolerance)
          << context;
    }
    EXPECT_EQ(ours.absence == Absence::kNone, !event.moments.empty()) << context;
  }
}

// The full algorithm at a moment in seconds since 1970 (with fractions), with the model's ΔT.
spa::TopocentricSun fullSunAt(double seconds, const Place& place) {
  const double deltaT =
      spa::deltaTSecondsAt(UtcMoment{std::chrono::seconds{static_cast<long long>(seconds)}});
  return spa::topocentricSun(
      spa::skyPlaceOf(spa::geocentricSun(2440587.5 + seconds / 86400.0, deltaT)),
      spa::Observer{place.latitude, place.longitude, place.altitude});
}

// What an event is a crossing of, minus its level: the elevation through the kind's level (or
// the --angle's), the hour angle through 0 for the transit and through 180 for the antitransit.
double pastTheLevel(const std::string& kind, const spa::TopocentricSun& sun, double altitude) {
  if (const EventKindRow* row = findEventKind(kind)) {
    if (row->crossing == Crossing::kTransit) {
      return std::remainder(sun.hourAngle, 360.0);
    }
    if (row->crossing == Crossing::kAntitransit) {
      return std::remainder(sun.hourAngle - 180.0, 360.0);
    }
    return sun.elevation - levelOf(*row, altitude);
  }
  return sun.elevation - anglesOf(kind).at(0);
}

// The full algorithm's crossing nearest `near` within two minutes, to a millisecond; NaN when it
// has none there.
double fullCrossingNear(const std::string& kind, double near, const Place& place) {
  const auto f = [&](double t) { return pastTheLevel(kind, fullSunAt(t, place), place.altitude); };
  double best = NAN;
  for (double a = near - 120.0; a < near + 120.0; a += 10.0) {
    double low = a;
    double high = a + 10.0;
    double fLow = f(low);
    if ((fLow < 0) == (f(high) < 0) || std::abs(fLow - f(high)) > 90.0) {
      continue;
    }
    while (high - low > 0.001) {
      const double middle = (low + high) / 2;
      const double fMiddle = f(middle);
      ((fMiddle < 0) == (fLow < 0) ? low : high) = middle;
      fLow = (fMiddle < 0) == (fLow < 0) ? fMiddle : fLow;
    }
    if (std::isnan(best) || std::abs(low - near) < std::abs(best - near)) {
      best = low;
    }
  }
  return best;
}

// However slowly the sun crosses a level, each event is the algorithm's own crossing of it,
// found on its full evaluation at every moment, to the second: the interpolated sun and the
// search lose nothing, at every date and latitude of the reference, golden and blue hour and the
// --angle levels among them.
TEST(ReferenceSun, EventsAreTheFullAlgorithmsCrossingsWithinOneSecond) {
  const auto model = spa::makeModernModel(ModelSettings{});
  int slow = 0;
  for (const ReferenceEvent& event : reference().events) {
    const DayEvents events = model->eventsOf(event.day, event.place, anglesOf(event.kind));
    const std::string context = event.kind + " " + where(event.place, event.day.start);
    for (const UtcMoment at : eventOfKind(events, event.kind).moments) {
      const double ours = static_cast<double>(at.time_since_epoch().count());
      EXPECT_NEAR(ours, fullCrossingNear(event.kind, ours, event.place), 1.0) << context;
      const EventKindRow* row = findEventKind(event.kind);
      if (row == nullptr || row->source != LevelSource::kMeridian) {
        const double rate = std::abs(fullSunAt(ours + 30, event.place).elevation -
                                     fullSunAt(ours - 30, event.place).elevation) /
                            60.0;
        slow += rate < kFastCrossing ? 1 : 0;
      }
    }
  }
  // The reference holds crossings slower than the 2-second goal's, where only this holds.
  EXPECT_GT(slow, 0);
}

// The reference holds every kind of the table at each of its dates: a kind added to the table
// fails here until the reference tool has searched it too.
TEST(ReferenceSun, HoldsEveryKindOfTheTable) {
  std::vector<std::string> kinds;
  const ReferenceEvent& first = reference().events.front();
  for (const ReferenceEvent& event : reference().events) {
    if (event.day.start == first.day.start && event.place.latitude == first.place.latitude) {
      kinds.push_back(event.kind);
    }
  }
  for (const EventKindRow& row : eventKinds()) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), row.key), kinds.end()) << row.key;
  }
}

}  // namespace
}  // namespace heliotab::almanac
