// The tracking step in memory: a page opening, a full page, a night, a polar day, and the
// meridian, where the sun stands due south or north to the last bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numbers>
#include <string>
#include <vector>

#include "ephemeris/constants.hpp"
#include "ephemeris/horizon_times.hpp"
#include "ephemeris/tracking_step.hpp"
#include "present/row_texts.hpp"
#include "support/memory_console.hpp"

namespace heliotab::ephemeris {
namespace {

ObserverFrame frameFor(float latitude, float longitude, int month, double clockHour) {
  ephemeris::ObserverInput in;
  in.day = 21;
  in.month = static_cast<std::int16_t>(month);
  in.year = 87;
  in.latitude = latitude;
  in.longitude = longitude;
  return prepareObserverFrame(in, clockHour);
}

TrackingState startOf(const ObserverFrame& frame) {
  TrackingState tracking;
  tracking.gmtHour = frame.startGmtHour;
  tracking.day = 21;
  return tracking;
}

std::string rowText(const RowValues& row) {
  return present::hourMinuteText(row.rowGmt) + " " + present::hourMinuteText(row.rowLocal) + " " +
         present::hourMinuteText(row.rowSolar) + " " + present::elevationText(row.rowElevation) +
         " " + present::azimuthText(row.rowAzimuth);
}

TEST(TrackingStep, APageOpensFillsAfterFifteenRowsAndTheNextRowOpensAnother) {
  const ObserverFrame frame = frameFor(40.0f, 75.0f, 6, 14);
  TrackingState tracking = startOf(frame);
  const TrackingStep first = takeTrackingStep(WalkRules{}, frame, 6, tracking);
  EXPECT_EQ(first.kind, StepKind::kRow);
  EXPECT_TRUE(first.pageStarts);
  EXPECT_EQ(first.pageDay, 21);
  EXPECT_EQ(first.screenRow, kFirstTableRow);
  EXPECT_FALSE(first.pageFull);
  EXPECT_EQ(present::clockTimeText(first.horizon.sunriseLst), "04:29:30");
  EXPECT_EQ(rowText(first.row), "19:00 14:00 13:58 60.1 245.3");
  EXPECT_EQ(tracking.gmtHour, 19.25);

  TrackingStep step;
  for (int k = 1; k < 15; ++k) {
    step = takeTrackingStep(WalkRules{}, frame, 6, tracking);
    EXPECT_FALSE(step.pageStarts) << k;
    EXPECT_EQ(step.pageFull, k == 14) << k;
  }
  EXPECT_EQ(step.screenRow, kLastTableRow);
  EXPECT_EQ(rowText(step.row), "22:30 17:30 17:28 20.6 283.8");
  EXPECT_EQ(tracking.pageOpen, 0);
  EXPECT_TRUE(takeTrackingStep(WalkRules{}, frame, 6, tracking).pageStarts);
}

TEST(TrackingStep, ANightMovesOnByHalfHoursAndClosesThePage) {
  const ObserverFrame frame = frameFor(40.0f, 75.0f, 6, 22);
  TrackingState tracking = startOf(frame);
  tracking.pageOpen = 1;
  tracking.screenRow = 9;
  const TrackingStep night = takeTrackingStep(WalkRules{}, frame, 6, tracking);
  EXPECT_EQ(night.kind, StepKind::kBelowHorizon);
  EXPECT_LT(night.belowHorizonAngle, 0.0);
  EXPECT_EQ(tracking.gmtHour, 27.5);
  EXPECT_EQ(tracking.pageOpen, 0);
  EXPECT_EQ(tracking.screenRow, 0);
  EXPECT_EQ(tracking.day, 21);

  // Walked on to the morning, the page opens on the next day, the hour brought into 0..24.
  TrackingStep step = night;
  while (step.kind == StepKind::kBelowHorizon) {
    step = takeTrackingStep(WalkRules{}, frame, 6, tracking);
  }
  EXPECT_TRUE(step.pageStarts);
  EXPECT_EQ(step.pageDay, 22);
  EXPECT_EQ(present::hourMinuteText(step.row.rowGmt), "10:00");
  EXPECT_EQ(step.row.stepDay, 22);
}

// A walk's steps other than its nights, each with the night steps before it and the walk's
// state after it: what the page loop shows and where it goes on from.
struct WalkedStep {
  TrackingStep step;
  long nightSteps = 0;
  TrackingState after;
};

// Step by step, or passing over the night steps and rows that can be passed over; a row passed
// over is taken again from the state kept for it, and the state after it is the walk's own.
std::vector<WalkedStep> walk(const ObserverFrame& frame, std::int16_t month, TrackingState tracking,
                             bool passing, long& passed) {
  std::vector<WalkedStep> steps;
  long night = 0;
  passed = 0;
  // Some 130 days at the middle latitudes.
  while (steps.size() < 6000) {
    const TrackingStep step = takeTrackingStep(WalkRules{}, frame, month, tracking);
    if (step.kind == StepKind::kBelowHorizon) {
      const long more = passing ? passNightSteps(WalkRules{}, frame, step, tracking) : 0;
      night += 1 + more;
      passed += more;
      continue;
    }
    steps.push_back(WalkedStep{step, night, tracking});
    night = 0;
    if (step.kind == StepKind::kNoCrossing) {
      break;
    }
    if (passing) {
      std::array<TrackingState, 15> before;
      const int rows = passRows(WalkRules{}, frame, step, tracking, before);
      for (int k = 0; k < rows; ++k) {
        TrackingState again = before[k];
        steps.push_back(WalkedStep{takeTrackingStep(WalkRules{}, frame, month, again), 0,
                                   k + 1 < rows ? before[k + 1] : tracking});
      }
      passed += rows;
    }
  }
  steps.resize(std::min<std::size_t>(steps.size(), 6000));
  return steps;
}

TEST(TrackingStep, StepsPassedOverLeaveTheWalkAsStepByStep) {
  struct Case {
    float latitude;
    float longitude;
    int month;
    int day;
    double clockHour;
  };
  // Middle latitudes, the tropics, both polar circles as the crossings end (a polar day or
  // night ends the walk, in the night or at a row; the last two end it a few steps into a
  // night), and a latitude whose tangent is huge.
  const Case cases[] = {
      {40.0f, 75.0f, 6, 21, 8},    {40.0f, 75.0f, 12, 21, 23},  {-33.5f, -151.1f, 6, 1, 3},
      {0.0f, 0.0f, 3, 21, 12},     {65.3f, -25.0f, 6, 1, 20},   {66.2f, 10.0f, 11, 25, 1},
      {-66.4f, 120.0f, 6, 1, 15},  {-60.0f, -60.0f, 12, 10, 4}, {89.5f, 0.0f, 3, 15, 12},
      {23.27f, -90.0f, 9, 23, 19}, {64.5f, 150.0f, 12, 1, 10},  {-66.0f, -70.0f, 5, 20, 22},
      {66.5f, 30.0f, 12, 1, 1},    {-66.4f, 30.0f, 6, 1, 1},
  };
  long passedInAll = 0;
  for (const Case& c : cases) {
    ephemeris::ObserverInput in;
    in.day = static_cast<std::int16_t>(c.day);
    in.month = static_cast<std::int16_t>(c.month);
    in.year = 87;
    in.latitude = c.latitude;
    in.longitude = c.longitude;
    const ObserverFrame frame = prepareObserverFrame(in, c.clockHour);
    TrackingState start;
    start.gmtHour = frame.startGmtHour;
    start.day = in.day;
    long none = 0;
    long passed = 0;
    const auto stepByStep = walk(frame, in.month, start, false, none);
    const auto passing = walk(frame, in.month, start, true, passed);
    passedInAll += passed;
    const std::string what =
        std::to_string(c.latitude) + " " + std::to_string(c.month) + "/" + std::to_string(c.day);
    ASSERT_EQ(passing.size(), stepByStep.size()) << what;
    for (std::size_t k = 0; k < passing.size(); ++k) {
      const WalkedStep& a = stepByStep[k];
      const WalkedStep& b = passing[k];
      ASSERT_EQ(b.step.kind, a.step.kind) << what << " step " << k;
      ASSERT_EQ(b.nightSteps, a.nightSteps) << what << " step " << k;
      EXPECT_EQ(b.step.row.stepGmtHour, a.step.row.stepGmtHour) << what << " step " << k;
      EXPECT_EQ(b.step.row.stepDay, a.step.row.stepDay) << what << " step " << k;
      EXPECT_EQ(rowText(b.step.row), rowText(a.step.row)) << what << " step " << k;
      EXPECT_EQ(b.step.pageStarts, a.step.pageStarts) << what << " step " << k;
      EXPECT_EQ(b.step.pageFull, a.step.pageFull) << what << " step " << k;
      EXPECT_EQ(b.step.screenRow, a.step.screenRow) << what << " step " << k;
      EXPECT_EQ(b.step.horizon.sunriseLst, a.step.horizon.sunriseLst) << what << " step " << k;
      EXPECT_EQ(b.after.gmtHour, a.after.gmtHour) << what << " step " << k;
      EXPECT_EQ(b.after.day, a.after.day) << what << " step " << k;
      EXPECT_EQ(b.after.screenRow, a.after.screenRow) << what << " step " << k;
      EXPECT_EQ(b.after.pageOpen, a.after.pageOpen) << what << " step " << k;
    }
  }
  // Most of the nights and of the rows at the middle latitudes are passed over.
  EXPECT_GT(passedInAll, 20000);
}

TEST(TrackingStep, RowsBelowHorizonGoOnThroughTheNightAndThePageOpensAtSunrise) {
  const ObserverFrame frame = frameFor(40.0f, 75.0f, 6, 22);
  TrackingState tracking = startOf(frame);
  const WalkRules everyMoment{.rowStepHours = 0.25,
                              .nightStepHours = 0.25,
                              .rowsBelowHorizon = true,
                              .rowsPerNightStep = 2,
                              .pageRows = 0};
  const TrackingStep first = takeTrackingStep(everyMoment, frame, 6, tracking);
  EXPECT_EQ(first.kind, StepKind::kRow);
  EXPECT_FALSE(first.pageStarts);
  EXPECT_LT(first.row.rowElevation, 0.0);
  // 27:00 GMT of the 21st is shown as 3:00; the walk keeps its hour as the night steps do.
  EXPECT_EQ(rowText(first.row).substr(0, 11), "3:00 22:00 ");
  EXPECT_EQ(tracking.gmtHour, 27.25);
  EXPECT_EQ(tracking.day, 21);

  TrackingStep step = first;
  while (!step.pageStarts) {
    step = takeTrackingStep(everyMoment, frame, 6, tracking);
  }
  EXPECT_EQ(step.pageDay, 22);
  EXPECT_GE(step.row.rowElevation, 0.0);
  // The sun is up at 9:45 already, but the paged walk's half-hour nights open the page at 10:00.
  EXPECT_EQ(present::hourMinuteText(step.row.rowGmt), "10:00");
  for (int k = 0; k < 60; ++k) {
    step = takeTrackingStep(everyMoment, frame, 6, tracking);
    EXPECT_FALSE(step.pageStarts || step.pageFull) << k;
  }
  EXPECT_LT(step.row.rowElevation, 0.0);  // the next night, still on the one page
}

TEST(TrackingStep, PolarDayAndNightHaveNoCrossingYetRowsWhenAsked) {
  struct Case {
    int month;
    bool sunUp;
  };
  for (const Case c : {Case{6, true}, Case{12, false}}) {
    const ObserverFrame frame = frameFor(80.0f, 75.0f, c.month, 12);
    TrackingState tracking = startOf(frame);
    const TrackingStep paged = takeTrackingStep(WalkRules{}, frame, c.month, tracking);
    EXPECT_EQ(paged.kind, StepKind::kNoCrossing) << c.month;
    EXPECT_EQ(paged.horizon.cosHorizonHourAngle < -1, c.sunUp) << c.month;
    EXPECT_EQ(tracking.gmtHour, frame.startGmtHour) << c.month;

    const TrackingStep row = takeTrackingStep(WalkRules{.rowsBelowHorizon = true, .pageRows = 0},
                                              frame, c.month, tracking);
    EXPECT_EQ(row.kind, StepKind::kRow) << c.month;
    EXPECT_TRUE(row.horizon.noCrossing) << c.month;
    EXPECT_EQ(row.row.rowElevation > 0, c.sunUp) << c.month;
  }
}

TEST(Meridian, TheHorizonAngleAtCExactlyOneTakesTheArcTangentsLimit) {
  // Latitude 60 and this declination make c = -tan(d) tan(60) exactly 1 (and -1 for -d).
  constexpr double kDeclination = 30.000000002572389;
  for (double sign : {-1.0, 1.0}) {
    SolarState state;
    state.declination = sign * kDeclination;
    const HorizonTimes times = computeHorizonTimes(state, 60.0, 0.0, 0);
    ASSERT_EQ(times.cosHorizonHourAngle, -sign);
    EXPECT_FALSE(times.noCrossing);
    EXPECT_EQ(times.horizonHourAngle, kQuarterTurn + sign * (std::numbers::pi / 2)) << sign;
  }
}

TEST(Meridian, TheSunDueSouthToTheLastBitGivesItsPage) {
  const auto result = testing::runProgram(
      {"heliotab", "/d1", "/m1", "/y87", "/n40.0812", "/e60.5331"}, "n\n", {12, 0, 0, 1, 1, 1987});
  EXPECT_EQ(result.end.status, 0);
  const auto rows = testing::splitRows(result.memory->display.dumps.at(1));
  EXPECT_EQ(rows.at(5), "   8:00    12:00        11:56      26.8        180.0");
}

}  // namespace
}  // namespace heliotab::ephemeris
