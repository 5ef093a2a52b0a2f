// The observer frame, solar coordinates, horizon times and sun position against the worked
// values, to six decimals.
#include <gtest/gtest.h>

#include "console/numeric_fault.hpp"
#include "console/program_exit.hpp"
#include "ephemeris/constants.hpp"
#include "ephemeris/horizon_times.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/solar_coordinates.hpp"
#include "ephemeris/sun_position.hpp"
#include "support/memory_console.hpp"

namespace heliotab::ephemeris {
namespace {

constexpr double kSix = 5e-7;

ephemeris::ObserverInput observer(int day, int month, int year, float latitude, float longitude) {
  ephemeris::ObserverInput in;
  in.day = static_cast<std::int16_t>(day);
  in.month = static_cast<std::int16_t>(month);
  in.year = static_cast<std::int16_t>(year);
  in.latitude = latitude;
  in.longitude = longitude;
  return in;
}

TEST(ObserverFrame, WorkedExample) {
  const ObserverFrame frame = prepareObserverFrame(observer(21, 6, 87, 40.0f, 75.0f), 14);
  EXPECT_EQ(frame.leapFactor, 2);
  EXPECT_EQ(frame.monthOffset, 2);
  EXPECT_EQ(frame.latitudeDeg, 40.0);
  EXPECT_EQ(frame.longitudeDeg, 75.0);
  EXPECT_EQ(frame.zoneHours, 5);
  EXPECT_EQ(frame.startGmtHour, 19.0);
}

TEST(ObserverFrame, LeapFactorMonthOffsetAndZones) {
  struct Case {
    int year, month;
    float longitude;
    double clockHour;
    int leapFactor, monthOffset, zone;
    double start;
  };
  const Case cases[] = {
      {84, 3, 14.5959f, 0, 1, 1, 0, 0},     {85, 2, -14.5959f, 5, 2, 0, 0, 5},
      {88, 12, 15.0f, 10, 1, 1, 1, 11},     {99, 1, -15.0f, 10, 2, 0, -1, 9},
      {87, 6, 179.5959f, 23, 2, 2, 11, 34}, {87, 6, -179.5959f, 0, 2, 2, -11, -11},
      {87, 6, 179.9999f, 0, 2, 2, 12, 12},
  };
  for (const Case& c : cases) {
    const ObserverFrame frame =
        prepareObserverFrame(observer(1, c.month, c.year, 0.0f, c.longitude), c.clockHour);
    EXPECT_EQ(frame.leapFactor, c.leapFactor) << c.year;
    EXPECT_EQ(frame.monthOffset, c.monthOffset) << c.year << "/" << c.month;
    EXPECT_EQ(frame.zoneHours, c.zone) << c.longitude;
    EXPECT_EQ(frame.startGmtHour, c.start) << c.longitude;
  }
}

TEST(SolarCoordinates, WorkedExample) {
  const SolarState s = computeSolarCoordinates(21, 6, 2, 19.0);
  EXPECT_EQ(s.dayOfYear, 172);
  EXPECT_NEAR(s.dayNumber, 172.791667, kSix);
  EXPECT_NEAR(s.meanLongitude, 449.622647, kSix);
  EXPECT_NEAR(s.equationOfTime, -0.026368, kSix);
  EXPECT_NEAR(s.eotMinutes, -1.582105, kSix);
  EXPECT_NEAR(s.meanAnomaly, 167.052467, kSix);
  EXPECT_NEAR(s.trueLongitude, 450.038029, kSix);
  EXPECT_NEAR(s.sinDeclination, 0.397820, kSix);
  EXPECT_NEAR(s.declination, 23.441961, kSix);
}

TEST(SolarCoordinates, DayOfYearCountsOnPastTheMonth) {
  struct Case {
    int day, month, monthOffset, dayOfYear;
  };
  const Case cases[] = {{5, 1, 0, 5},     {5, 2, 0, 36},  {31, 4, 2, 121},
                        {29, 2, 0, 60},   {31, 2, 0, 62}, {32, 1, 0, 32},
                        {32, 12, 2, 366}, {0, 6, 2, 151}, {1, 3, 1, 61}};
  for (const Case& c : cases) {
    EXPECT_EQ(computeSolarCoordinates(static_cast<std::int16_t>(c.day),
                                      static_cast<std::int16_t>(c.month),
                                      static_cast<std::int16_t>(c.monthOffset), 0.0)
                  .dayOfYear,
              c.dayOfYear)
        << c.day << "/" << c.month;
  }
}

struct HorizonCase {
  const char* name;
  int day, month;
  float latitude, longitude;
  double clockHour;
  double sunriseLst, sunsetLst;
};

TEST(HorizonTimes, WorkedExampleStepByStep) {
  const SolarState s = computeSolarCoordinates(21, 6, 2, 19.0);
  const HorizonTimes h = computeHorizonTimes(s, 40.0, 75.0, 5);
  ASSERT_FALSE(h.noCrossing);
  EXPECT_NEAR(h.cosHorizonHourAngle, -0.363841, kSix);
  EXPECT_NEAR(h.horizonHourAngle, 1.943188, kSix);
  EXPECT_NEAR(h.horizonHourAngle * degPerRad, 111.336463, kSix);
  EXPECT_NEAR(h.sunriseGmt, 9.491834, kSix);
  EXPECT_NEAR(h.sunsetGmt, 0.560903, kSix);
  EXPECT_NEAR(h.sunriseLst, 4.2930, 1e-9);
  EXPECT_NEAR(h.sunsetLst, 19.3339, 1e-9);
}

TEST(HorizonTimes, SunriseAndSunsetAcrossLatitudes) {
  // Each case at the moment of the first step: the clock hour plus the zone.
  const HorizonCase cases[] = {
      {"equator", 21, 6, 0.0f, 0.0f, 12, 6.0131, 18.0131},
      {"66.15 N", 21, 6, 66.1500f, 0.0f, 12, 0.2227, 23.4034},
      {"66.33 N", 21, 6, 66.3300f, 0.0f, 12, 23.4928, 0.1333},
      {"33.52 S 151.13 E", 21, 6, -33.5200f, -151.1300f, 12, 7.0936, 16.4330},
  };
  for (const HorizonCase& c : cases) {
    const ObserverFrame frame =
        prepareObserverFrame(observer(c.day, c.month, 87, c.latitude, c.longitude), c.clockHour);
    const SolarState s = computeSolarCoordinates(static_cast<std::int16_t>(c.day),
                                                 static_cast<std::int16_t>(c.month),
                                                 frame.monthOffset, frame.startGmtHour);
    const HorizonTimes h =
        computeHorizonTimes(s, frame.latitudeDeg, frame.longitudeDeg, frame.zoneHours);
    ASSERT_FALSE(h.noCrossing) << c.name;
    EXPECT_NEAR(h.sunriseLst, c.sunriseLst, 1e-9) << c.name;
    EXPECT_NEAR(h.sunsetLst, c.sunsetLst, 1e-9) << c.name;
  }
}

TEST(HorizonTimes, EquatorAndNearPolarDetails) {
  SolarState s = computeSolarCoordinates(21, 6, 2, 12.0);
  HorizonTimes h = computeHorizonTimes(s, 0.0, 0.0, 0);
  EXPECT_EQ(h.cosHorizonHourAngle, 0.0);
  EXPECT_NEAR(h.horizonHourAngle * degPerRad, 90.000210, kSix);
  h = computeHorizonTimes(s, 66.25, 0.0, 0);
  EXPECT_NEAR(h.cosHorizonHourAngle, -0.985440, kSix);
}

TEST(HorizonTimes, PolarDayAndNightHaveNoCrossing) {
  const auto at = [&](int day, int month) {
    const ObserverFrame frame = prepareObserverFrame(observer(day, month, 87, 70.0f, 75.0f), 14);
    const SolarState s =
        computeSolarCoordinates(static_cast<std::int16_t>(day), static_cast<std::int16_t>(month),
                                frame.monthOffset, frame.startGmtHour);
    return computeHorizonTimes(s, frame.latitudeDeg, frame.longitudeDeg, frame.zoneHours);
  };
  const HorizonTimes summer = at(21, 6);
  EXPECT_TRUE(summer.noCrossing);
  EXPECT_NEAR(summer.cosHorizonHourAngle, -1.191329, kSix);
  const HorizonTimes winter = at(21, 12);
  EXPECT_TRUE(winter.noCrossing);
  EXPECT_NEAR(winter.cosHorizonHourAngle, 1.191287, kSix);
}

TEST(HorizonTimes, SunsetBeforeMidnightGmtFarSouthEast) {
  const ObserverFrame frame = prepareObserverFrame(observer(21, 6, 87, -66.3300f, -179.3000f), 12);
  EXPECT_EQ(frame.startGmtHour, 1.0);
  const SolarState first = computeSolarCoordinates(21, 6, 2, 1.0);
  const HorizonTimes h1 =
      computeHorizonTimes(first, frame.latitudeDeg, frame.longitudeDeg, frame.zoneHours);
  EXPECT_NEAR(h1.sunsetGmt, -0.134239, kSix);
  // The nights carry the hour on from 1.0 of the 21st; the page opens at 24.0.
  const SolarState page = computeSolarCoordinates(21, 6, 2, 24.0);
  const HorizonTimes h2 =
      computeHorizonTimes(page, frame.latitudeDeg, frame.longitudeDeg, frame.zoneHours);
  EXPECT_NEAR(h2.sunsetGmt, -0.140276, kSix);
  EXPECT_NEAR(h2.sunsetLst, 10.5135, 1e-9);
  EXPECT_NEAR(h2.sunriseLst, 11.1540, 1e-9);
}

TEST(ZoneTime, WrapsIntoTheDayKeepingExactEnds) {
  EXPECT_NEAR(toZoneTime(0.560903, 5), 19.3339, 1e-9);
  EXPECT_EQ(toZoneTime(29.0, 5), 24.0);
  EXPECT_EQ(toZoneTime(5.0, 5), 0.0);
  EXPECT_EQ(toZoneTime(-1.0, -1), 0.0);
  EXPECT_EQ(toZoneTime(75.25, 1), 2.15);  // repeated: 74.25 - 72
  EXPECT_EQ(toZoneTime(-30.5, 0), 17.30);
}

TEST(SunPosition, WorkedSteps) {
  struct Case {
    int day;
    double gmtHour;
    double g, localHourAngle, sinElevation, elevation, cosAzimuth, azimuth;
  };
  const Case cases[] = {
      {21, 19.0, 104.604474, -29.604474, 0.866783, 60.086945, -0.417098, 245.348310},
      {21, 19.25, 108.353910, -33.353910, 0.842771, 57.433865, -0.348990, 249.574258},
      {21, 34.0, 329.570654, 105.429346, 0.068711, 3.939975, 0.462723, 62.437237},
  };
  for (const Case& c : cases) {
    const SolarState s = computeSolarCoordinates(static_cast<std::int16_t>(c.day), 6, 2, c.gmtHour);
    const SunPosition p = computeSunPosition(s, c.gmtHour, 40.0, 75.0);
    EXPECT_NEAR(p.greenwichHourAngle, c.g, kSix) << c.gmtHour;
    EXPECT_NEAR(p.localHourAngle, c.localHourAngle, kSix) << c.gmtHour;
    EXPECT_NEAR(p.sinElevation, c.sinElevation, kSix) << c.gmtHour;
    EXPECT_NEAR(p.rowElevation, c.elevation, kSix) << c.gmtHour;
    EXPECT_NEAR(p.cosAzimuth, c.cosAzimuth, kSix) << c.gmtHour;
    EXPECT_NEAR(p.rowAzimuth, c.azimuth, kSix) << c.gmtHour;
  }
}

TEST(ArcSine, ExactlyOneIsADivisionByZero) {
  testing::MemoryConsole memory;
  EXPECT_THROW(console::reportingFaults(memory.console, [] { return arcSineOf(1.0); }),
               console::ProgramExit);
  EXPECT_EQ(memory.console.screen().trimmedRow(0), "errno=32  *Divide by Zero*");
  EXPECT_NEAR(arcSineOf(0.5) * degPerRad, 30.0, 1e-6);
}

}  // namespace
}  // namespace heliotab::ephemeris
