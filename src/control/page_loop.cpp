// The page loop and its continue question.
#include "control/page_loop.hpp"

#include "console/numeric_fault.hpp"
#include "present/report_page.hpp"

namespace heliotab::control {
namespace {

enum class ContinueAnswer { kGoOn, kEnd };

// N or n ends, an empty answer asks again, anything else goes on; the end of input ends as N.
ContinueAnswer askContinue(console::Console& console, input::InputState& input) {
  for (;;) {
    console.writeText("\n      Did you wish to continue(Y or N)? ");
    char answer = '\0';
    if (input::scanChar(console, input, answer) == input::ReadOutcome::kInputEnded) {
      return ContinueAnswer::kEnd;
    }
    if (answer == 'N' || answer == 'n') {
      return ContinueAnswer::kEnd;
    }
    if (answer != '\0') {
      return ContinueAnswer::kGoOn;
    }
  }
}

}  // namespace

void runPages(console::Console& console, input::InputState& input,
              ephemeris::ObserverInput& observer, const ephemeris::HemisphereLetters& letters,
              const ephemeris::ObserverFrame& frame, ephemeris::TrackingState& tracking) {
  using ephemeris::StepKind;
  tracking.day = observer.day;
  for (;;) {
    const ephemeris::TrackingStep step = console::reportingFaults(console, [&] {
      return ephemeris::takeTrackingStep(ephemeris::WalkRules{}, frame, observer.month, tracking);
    });
    observer.day = tracking.day;
    if (step.kind == StepKind::kNoCrossing) {
      return;
    }
    if (step.kind == StepKind::kBelowHorizon) {
      present::writeBelowHorizon(console, step.belowHorizonAngle);
      continue;
    }
    if (step.pageStarts) {
      present::openPage(
          console,
          present::PageHeader{step.horizon.sunriseLst, step.horizon.sunsetLst, observer.month,
                              step.pageDay, observer.year, observer.latitude, observer.longitude,
                              letters.latitudeLetter, letters.longitudeLetter});
    }
    present::writeTableRow(console, step.screenRow, step.row);
    if (step.pageFull && askContinue(console, input) == ContinueAnswer::kEnd) {
      return;
    }
  }
}

}  // namespace heliotab::control
