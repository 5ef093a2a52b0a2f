// The rows' sky columns against an independent planetary theory (astronomy-engine, given the
// same ΔT, tests/almanac/fixtures/reference_sky.tsv): the apparent declination and right
// ascension, the equation of time, the hour angle, the zenith angle and the distance at moments
// from 1800 to 2199 and latitudes from 66 S to 66 N, with the sun at least 10 degrees up.
//
// The modern sun is held to 0.001 degree (3.6 arc seconds; the two theories differ by well under
// a thousandth), the equation of time to 0.01 minute (the paper's mean longitude against the
// reference's UT-based mean sun differs by up to about 0.3 second), the distance to
// 0.00002 astronomical unit (the paper's shortened series drift to 0.000011 by 2178). The 1987 sun,
// from its own short formulas, is held to what they give over 1901..2099: the declination within
// 0.5 degree, the equation of time within 0.6 minute, the hour angle within 0.3 degree and the
// zenith within 0.5 degree.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/model_1987.hpp"
#include "spa/modern_model.hpp"

namespace heliotab::almanac {
namespace {

struct ReferenceSky {
  UtcMoment moment;
  Place place;
  double deltaT = 0.0;
  double declination = 0.0;
  double rightAscension = 0.0;
  double equationOfTime = 0.0;
  double hourAngle = 0.0;
  double zenith = 0.0;
  double distance = 0.0;
};

std::vector<ReferenceSky> readReferenceSky() {
  std::ifstream file(HELIOTAB_FIXTURES "/reference_sky.tsv");
  std::vector<ReferenceSky> sky;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string type;
    long long seconds = 0;
    ReferenceSky s;
    fields >> type >> seconds >> s.place.latitude >> s.place.longitude >> s.place.altitude >>
        s.deltaT >> s.declination >> s.rightAscension >> s.equationOfTime >> s.hourAngle >>
        s.zenith >> s.distance;
    s.moment = UtcMoment{std::chrono::seconds{seconds}};
    sky.push_back(s);
  }
  return sky;
}

// a - b in degrees, brought into -180..180.
double angleApart(double a, double b) {
  return std::remainder(a - b, 360.0);
}

std::string where(const ReferenceSky& s) {
  std::ostringstream text;
  text << "lat " << s.place.latitude << " lon " << s.place.longitude << " alt " << s.place.altitude
       << " at " << s.moment.time_since_epoch().count();
  return text.str();
}

// The modern model's values, one tolerance each, for every column that comes from its sight.
TEST(ReferenceSky, TheModernSunsColumnsAgreeFrom1800To2199) {
  const std::vector<ReferenceSky> sky = readReferenceSky();
  ASSERT_GE(sky.size(), 40u);
  for (const ReferenceSky& s : sky) {
    ModelSettings settings;
    settings.deltaTSeconds = s.deltaT;
    const auto model = spa::makeModernModel(settings);
    const SunSight sight = model->sightAt(s.moment, s.place);
    EXPECT_NEAR(sight.declination, s.declination, 0.001) << where(s);
    EXPECT_NEAR(angleApart(sight.rightAscension, s.rightAscension), 0.0, 0.001) << where(s);
    EXPECT_NEAR(sight.equationOfTime, s.equationOfTime, 0.01) << where(s);
    EXPECT_NEAR(angleApart(sight.hourAngle, s.hourAngle), 0.0, 0.001) << where(s);
    EXPECT_NEAR(sight.zenith, s.zenith, 0.001) << where(s);
    EXPECT_NEAR(sight.distance, s.distance, 2e-5) << where(s);
  }
}

TEST(ReferenceSky, The1987SunsColumnsAgreeWithinItsFormulasReach) {
  const std::vector<ReferenceSky> sky = readReferenceSky();
  int compared = 0;
  for (const ReferenceSky& s : sky) {
    const int year = static_cast<int>(
        std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(s.moment)}.year());
    if (year < 1901 || year > 2099) {
      continue;
    }
    ++compared;
    const SunSight sight = sight1987(s.moment, s.place);
    EXPECT_NEAR(sight.declination, s.declination, 0.5) << where(s);
    EXPECT_NEAR(sight.equationOfTime, s.equationOfTime, 0.6) << where(s);
    EXPECT_NEAR(angleApart(sight.hourAngle, s.hourAngle), 0.0, 0.3) << where(s);
    EXPECT_NEAR(sight.zenith, s.zenith, 0.5) << where(s);
  }
  EXPECT_GE(compared, 15);
}

}  // namespace
}  // namespace heliotab::almanac
