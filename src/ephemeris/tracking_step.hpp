// One step of the walk through time that both tables take: the sun's coordinates for the
// current moment, then a row, a below-horizon line or the end of the crossings, with the wraps
// of the hour into the day, the day changes and the page state that go with it.
#pragma once

#include <cstdint>
#include <span>

#include "ephemeris/horizon_times.hpp"
#include "ephemeris/observer_frame.hpp"
#include "ephemeris/sun_position.hpp"

namespace heliotab::ephemeris {

// How a walk moves on. The paged walk of the interactive table is the default; the table
// command steps by its own interval and gives a row for every moment, day or night.
struct WalkRules {
  double rowStepHours = 0.25;
  double nightStepHours = 0.5;
  // Rows at night and on days without a crossing too. Until the first page opens, the hour
  // goes on as through the paged walk's night; the page opens at the first row with the sun
  // up that lies a whole number of night steps from the start (every `rowsPerNightStep` rows),
  // as the paged walk would open it; from there on the page stays open and the rows take the
  // wraps of an open page.
  bool rowsBelowHorizon = false;
  long rowsPerNightStep = 1;
  std::int16_t pageRows = 15;  // 0: a page never fills
  // The steps that carry the day's sunrise and sunset (see TrackingStep::horizon) have them
  // worked out; without them only whether the sun crosses the horizon is, which is all the walk
  // itself needs.
  bool horizonTimes = true;
};

struct TrackingState {
  double gmtHour = 0.0;  // the current step's moment, from 0:00 GMT of `day`
  std::int16_t day = 0;  // day of the month; runs past its end or below 1 as the walk goes
  std::int16_t pageOpen = 0;
  std::int16_t screenRow = 0;  // 5..19 on an open page, 0 when none is open
  long rowsBeforePage = 0;     // rows below the horizon before the first page, when asked for
};

enum class StepKind { kNoCrossing, kBelowHorizon, kRow };

// The values of one table row, before they become texts.
struct RowValues {
  double stepGmtHour = 0.0;  // the moment the row was computed for, counted from `stepDay`
  std::int16_t stepDay = 0;
  double gmtHour = 0.0;  // the same moment brought into 0..24 (chooses the GMT column)
  double rowGmt = 0.0;   // H.MMSS
  double rowLocal = 0.0;
  double rowSolar = 0.0;
  double rowElevation = 0.0;  // degrees
  double rowAzimuth = 0.0;
};

struct TrackingStep {
  StepKind kind = StepKind::kRow;
  // For the step's moment. The day's sunrise and sunset come with a row that opens a page and
  // with every row of a walk that gives rows below the horizon; the other steps carry only
  // whether the sun crosses the horizon.
  HorizonTimes horizon;
  double belowHorizonAngle = 0.0;  // DD.MMSS, for kBelowHorizon
  double elevation = 0.0;          // degrees, for kBelowHorizon
  bool pageStarts = false;         // a row that opens a page
  std::int16_t pageDay = 0;        // the day a page opened here shows
  std::int16_t screenRow = 0;      // where the row stands on its page
  bool pageFull = false;           // the row filled its page; the next row opens a new one
  RowValues row;
};

inline constexpr std::int16_t kFirstTableRow = 5;
inline constexpr std::int16_t kLastTableRow = 19;

// Computes the step at `tracking` and moves `tracking` on to the next one. Pure: a division by
// zero throws arithmetic::DivisionByZero and leaves the walk where it was.
TrackingStep takeTrackingStep(const WalkRules& rules, const ObserverFrame& frame,
                              std::int16_t month, TrackingState& tracking);

// After a step of the paged walk below the horizon (`below`, taken from the state before
// `tracking`): the number of night steps that follow it that are below the horizon too, with the
// sun still crossing it that day, as far as the most the sun can move in that time vouches for
// them; `tracking` is moved over them as those steps would move it. A step it cannot vouch for is
// left to takeTrackingStep, so the walk goes on exactly as step by step; the night's lines of
// the steps passed over can be had again by taking the steps from the state before them.
long passNightSteps(const WalkRules& rules, const ObserverFrame& frame, const TrackingStep& below,
                    TrackingState& tracking);
// The same for the rows after a row of the paged walk on its page, short of the page's last row:
// the rows that follow with the sun up and crossing the horizon, as far as the most the sun can
// move vouches for them, at most as many as `before` holds. `tracking` is moved over them, and
// the state before each is kept in `before`: takeTrackingStep from it gives the row.
int passRows(const WalkRules& rules, const ObserverFrame& frame, const TrackingStep& row,
             TrackingState& tracking, std::span<TrackingState> before);

}  // namespace heliotab::ephemeris
