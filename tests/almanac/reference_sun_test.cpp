// The modern sun against an independent planetary theory (astronomy-engine, given the same ΔT):
// positions within 0.002 degree on the sky and events within 2 seconds, over 1901..2099 and
// latitudes -80..80.
//
// The two suns differ by up to about 0.0006 degree on the sky. Where the sun barely dips below
// a level and comes back (a twilight at the edge of its season), it crosses the level so slowly
// that this difference moves the moment by more than 2 seconds; there an event is held to the
// time the sun takes to move 0.0006 degree in elevation.
#include "reference_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>

#include "spa/modern_model.hpp"

namespace heliotab::almanac {
namespace {

constexpr double kSkyDifference = 0.0006;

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
        tolerance = std::max(tolerance, kSkyDifference / rate);
      }
      EXPECT_NEAR(static_cast<double>(at.time_since_epoch().count()), event.moments[k], tolerance)
          << context;
    }
    EXPECT_EQ(ours.absence == Absence::kNone, !event.moments.empty()) << context;
  }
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
