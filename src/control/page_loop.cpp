// The page loop and its continue question, and the page's writes kept until they will be seen.
#include "control/page_loop.hpp"

#include <array>
#include <cassert>
#include <optional>
#include <span>

#include "console/numeric_fault.hpp"
#include "present/report_page.hpp"

namespace heliotab::control {
namespace {

using ephemeris::StepKind;
using ephemeris::TrackingState;
using ephemeris::TrackingStep;
using ephemeris::WalkRules;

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

// What the walk has given for the screen since it was last written out: a page opened, its
// rows, then the night's steps that followed them. A page that opens clears the screen, so what
// came before it is seen only by a display that shows cleared screens; on a terminal only what
// stands at a wait is seen, and the rows of a page that the sunset closed, and the night's lines
// before the next page, are dropped unwritten. They are written out, in the order the walk gave
// them, before every wait, at the walk's end and before a fault's report.
class PageWrites {
 public:
  PageWrites(console::Console& console, const WalkRules& rules,
             const ephemeris::ObserverFrame& frame, std::int16_t month)
      : console(console), rules(rules), frame(frame), month(month) {}

  void openPage(const present::PageHeader& pageHeader) {
    if (console.seesClearedScreens()) {
      writeOut();
    }
    drop();
    header = pageHeader;
  }
  void addRow(std::int16_t screenRow, const ephemeris::RowValues& values) {
    assert(rowCount < static_cast<int>(rows.size()));
    rows[rowCount++] = Row{screenRow, values, std::nullopt};
  }
  // After a row: the rows passed over from `tracking` on, each to be taken again from the state
  // before it when it is written out.
  void passRows(const ephemeris::TrackingStep& row, TrackingState& tracking) {
    std::array<TrackingState, kPageRows> before;
    const int passed = ephemeris::passRows(rules, frame, row, tracking,
                                           std::span(before).first(kPageRows - rowCount));
    for (int k = 0; k < passed; ++k) {
      rows[rowCount++] = Row{0, {}, before[k]};
    }
  }
  // A night step taken from `before`, and the steps passed over after it.
  void addNightSteps(const TrackingState& before, long steps) {
    if (nightSteps == 0) {
      nightStart = before;
    }
    nightSteps += steps;
  }

  void writeOut() {
    if (header) {
      present::openPage(console, *header);
    }
    for (int k = 0; k < rowCount; ++k) {
      Row& row = rows[k];
      if (row.passedFrom) {
        // Passed over with the sun well up and away from the zenith: it never divides.
        const TrackingStep step = ephemeris::takeTrackingStep(rules, frame, month, *row.passedFrom);
        row.screenRow = step.screenRow;
        row.values = step.row;
      }
      present::writeTableRow(console, row.screenRow, row.values);
    }
    // The night's lines, each over the last, from its steps taken again: they are below the
    // horizon one and all, and never divide.
    TrackingState walk = nightStart;
    for (long k = 0; k < nightSteps; ++k) {
      const TrackingStep step = ephemeris::takeTrackingStep(rules, frame, month, walk);
      present::writeBelowHorizon(console, step.belowHorizonAngle);
    }
    drop();
  }

 private:
  static constexpr int kPageRows = ephemeris::kLastTableRow - ephemeris::kFirstTableRow + 1;
  struct Row {
    std::int16_t screenRow = 0;
    ephemeris::RowValues values;
    // A row passed over: the walk's state before it.
    std::optional<TrackingState> passedFrom;
  };

  void drop() {
    header.reset();
    rowCount = 0;
    nightSteps = 0;
  }

  console::Console& console;
  const WalkRules& rules;
  const ephemeris::ObserverFrame& frame;
  std::int16_t month;
  std::optional<present::PageHeader> header;
  std::array<Row, kPageRows> rows{};
  int rowCount = 0;
  TrackingState nightStart;
  long nightSteps = 0;
};

}  // namespace

void runPages(console::Console& console, input::InputState& input,
              ephemeris::ObserverInput& observer, const ephemeris::HemisphereLetters& letters,
              const ephemeris::ObserverFrame& frame, ephemeris::TrackingState& tracking) {
  const WalkRules rules;
  PageWrites writes(console, rules, frame, observer.month);
  tracking.day = observer.day;
  for (;;) {
    const TrackingState before = tracking;
    const TrackingStep step = console::reportingFaults(console, [&] {
      try {
        return ephemeris::takeTrackingStep(rules, frame, observer.month, tracking);
      } catch (const arithmetic::DivisionByZero&) {
        // The report goes where the cursor stands after what the walk gave so far.
        writes.writeOut();
        throw;
      }
    });
    observer.day = tracking.day;
    if (step.kind == StepKind::kNoCrossing) {
      writes.writeOut();
      return;
    }
    if (step.kind == StepKind::kBelowHorizon) {
      writes.addNightSteps(before, 1 + ephemeris::passNightSteps(rules, frame, step, tracking));
      continue;
    }
    if (step.pageStarts) {
      writes.openPage(present::PageHeader{step.horizon.sunriseLst, step.horizon.sunsetLst,
                                          observer.month, step.pageDay, observer.year,
                                          observer.latitude, observer.longitude,
                                          letters.latitudeLetter, letters.longitudeLetter});
    }
    writes.addRow(step.screenRow, step.row);
    writes.passRows(step, tracking);
    observer.day = tracking.day;
    if (step.pageFull) {
      writes.writeOut();
      if (askContinue(console, input) == ContinueAnswer::kEnd) {
        return;
      }
    }
  }
}

}  // namespace heliotab::control
