// The questions, bounds and range messages of the five items.
#include "input/prompts.hpp"

#include <cstdint>

#include "console/program_exit.hpp"
#include "input/place_bounds.hpp"

namespace heliotab::input {
namespace {

struct IntegerStage {
  std::int16_t ephemeris::ObserverInput::*value;
  std::int16_t ephemeris::ObserverInput::*supplied;
  const char* question;
  int lowest;
  int highest;
  const char* rangeMessage;
};

struct RealStage {
  float ephemeris::ObserverInput::*value;
  std::int16_t ephemeris::ObserverInput::*supplied;
  const char* question;
  double lowest;
  double highest;
  const char* rangeMessage;
};

constexpr IntegerStage kDayStage{&ephemeris::ObserverInput::day,
                                 &ephemeris::ObserverInput::daySupplied,
                                 "\n\t Please enter the day(#) of the Month ",
                                 1,
                                 31,
                                 "\t Day is between 1 and 31,,,Please Re-Enter !!"};
constexpr IntegerStage kMonthStage{&ephemeris::ObserverInput::month,
                                   &ephemeris::ObserverInput::monthSupplied,
                                   "\n\t Please enter the month(#) of the Year ",
                                   1,
                                   12,
                                   "\t Month is between 1 and 12,,,Please Re-Enter !!"};
constexpr IntegerStage kYearStage{&ephemeris::ObserverInput::year,
                                  &ephemeris::ObserverInput::yearSupplied,
                                  "\n\t Please enter the LAST TWO digits of the Year ",
                                  81,
                                  99,
                                  "\t Year is between 81 and 99,,,Please Re-Enter !!"};
constexpr RealStage kLatitudeStage{&ephemeris::ObserverInput::latitude,
                                   &ephemeris::ObserverInput::latitudeSupplied,
                                   "\n\t Enter your Latitude( Ex: DD.MMSS + = North, - = South) ",
                                   kLatitudeQuestionRange.lowest,
                                   kLatitudeQuestionRange.highest,
                                   "\t Latitude is between 90.0 and -90.0,,,Please Re-Enter !!"};
constexpr RealStage kLongitudeStage{
    &ephemeris::ObserverInput::longitude,
    &ephemeris::ObserverInput::longitudeSupplied,
    "\n\t Enter your Longitude( Ex: DDD.MMSS +(West) or -(East) ) ",
    kLongitudeQuestionRange.lowest,
    kLongitudeQuestionRange.highest,
    "\t Longitude is between 180.0 and -180.0,,,Please Re-Enter !!"};

void runStage(console::Console& console, InputState& state, ephemeris::ObserverInput& observer,
              const IntegerStage& stage) {
  if (observer.*stage.supplied == 1) {
    return;
  }
  for (;;) {
    console.writeText(stage.question);
    if (scanInteger(console, state, observer.*stage.value) == ReadOutcome::kInputEnded) {
      console.writeText("\n Input ended before the date was given.");
      throw console::ProgramExit{kInputEndedStatus};
    }
    const int value = observer.*stage.value;
    if (value >= stage.lowest && value <= stage.highest) {
      return;
    }
    console.writeText(stage.rangeMessage);
  }
}

void runStage(console::Console& console, InputState& state, ephemeris::ObserverInput& observer,
              const RealStage& stage) {
  if (observer.*stage.supplied == 1) {
    return;
  }
  for (;;) {
    console.writeText(stage.question);
    if (scanReal(console, state, observer.*stage.value) == ReadOutcome::kInputEnded) {
      // No answer at all reads as 0, which both items accept.
      observer.*stage.value = 0.0f;
      return;
    }
    const double value = observer.*stage.value;
    if (value >= stage.lowest && value <= stage.highest) {
      return;
    }
    console.writeText(stage.rangeMessage);
  }
}

}  // namespace

void promptStage(console::Console& console, InputState& state, ephemeris::ObserverInput& observer,
                 ephemeris::HemisphereLetters& letters, ObserverItem item) {
  switch (item) {
    case ObserverItem::kDay:
      runStage(console, state, observer, kDayStage);
      break;
    case ObserverItem::kMonth:
      runStage(console, state, observer, kMonthStage);
      break;
    case ObserverItem::kYear:
      runStage(console, state, observer, kYearStage);
      break;
    case ObserverItem::kLatitude:
      runStage(console, state, observer, kLatitudeStage);
      letters.latitudeLetter = ephemeris::latitudeLetterOf(observer.latitude);
      break;
    case ObserverItem::kLongitude:
      runStage(console, state, observer, kLongitudeStage);
      letters.longitudeLetter = ephemeris::longitudeLetterOf(observer.longitude);
      break;
  }
}

}  // namespace heliotab::input
