// The walk rehearsed before a run needs it.
#include "ephemeris/walk_rehearsal.hpp"

#include "ephemeris/tracking_step.hpp"

namespace heliotab::ephemeris {

void rehearseWalk() {
  ObserverInput observer;
  observer.day = 21;
  observer.month = 6;
  observer.year = 87;
  observer.latitude = 40.0f;
  observer.longitude = 75.0f;
  const ObserverFrame frame = prepareObserverFrame(observer, 8.0);
  TrackingState tracking;
  tracking.gmtHour = frame.startGmtHour;
  tracking.day = observer.day;
  // The day has a page: the walk crosses the night to it within a day's steps.
  constexpr int kMostSteps = 200;
  // Kept where the compiler cannot drop the work that makes it.
  volatile double kept = 0.0;
  for (int k = 0; k < kMostSteps; ++k) {
    const TrackingStep step = takeTrackingStep(WalkRules{}, frame, observer.month, tracking);
    kept = step.row.rowAzimuth + step.horizon.sunsetLst;
    if (step.kind == StepKind::kNoCrossing || step.pageFull) {
      break;
    }
  }
  static_cast<void>(kept);
}

}  // namespace heliotab::ephemeris
