// The sequence of a run, the continue question and the farewell.
#include "control/run.hpp"

#include "console/program_exit.hpp"
#include "control/page_loop.hpp"
#include "ephemeris/walk_rehearsal.hpp"
#include "input/clock_text.hpp"
#include "input/prompts.hpp"
#include "input/switches.hpp"
#include "present/help_pages.hpp"
#include "present/title_screen.hpp"

namespace heliotab::control {

namespace {

void runSequence(Run& run, const std::vector<std::string_view>& words) {
  console::Console& console = run.console;
  console.setCursor(0, 0);
  console.clearScreen();
  // Here, before the title, the first page's arithmetic is paged in, not after the last answer.
  ephemeris::rehearseWalk();
  present::showTitleScreen(console, run.clock, run.pacer);

  const bool hasWords = words.size() > 1;
  if (hasWords && !words[1].empty() && words[1].front() == '?') {
    present::showHelpPages(console);
  }
  if (hasWords) {
    input::parseSwitches(console, words, run.observer,
                         [&console] { present::showHelpPages(console); });
  }

  console.setCursor(11, 0);
  using input::ObserverItem;
  for (ObserverItem item : {ObserverItem::kDay, ObserverItem::kMonth, ObserverItem::kYear}) {
    input::promptStage(console, run.input, run.observer, run.letters, item);
  }
  const double clockHour = input::readClockHour(run.clock);
  for (ObserverItem item : {ObserverItem::kLatitude, ObserverItem::kLongitude}) {
    input::promptStage(console, run.input, run.observer, run.letters, item);
  }

  console.setCursor(0, 0);
  console.clearScreen();
  run.frame = ephemeris::prepareObserverFrame(run.observer, clockHour);
  run.tracking.gmtHour = run.frame.startGmtHour;
  runPages(console, run.input, run.observer, run.letters, run.frame, run.tracking);
  console.writeText("\n\n Thanks for Using me,,,I hope you found your Information.");
}

}  // namespace

RunEnd executeRun(Run& run, const std::vector<std::string_view>& words) {
  try {
    runSequence(run, words);
  } catch (const console::ProgramExit& exit) {
    return RunEnd{exit.status, exit.signal};
  }
  return RunEnd{0, 0};
}

}  // namespace heliotab::control
