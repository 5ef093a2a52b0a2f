// The hour labels of a chart of several dates against the dots of the other dates. Across a
// clock change the dots of one moment read two hours, one on each side of the change, and a
// reader takes a label for the dot nearest it.
#pragma once

#include "chart/chart_model.hpp"

namespace heliotab::chart {

// Keeps an hour label's spots where it stands nearer its own dot (`own`) than any hour dot of
// another reading of the clock, by a margin for the browser's text widths.
void keepNearestOwnDot(const ChartModel& model, ChartLabel& label, const ChartMark& own);

// After placement: leaves out each placed hour label whose moment's dots of another reading, on
// the other paths, have no placed label of their own hour beside them, which would be read for
// them too. Leaving one out may leave another alone, so this runs until none is.
void withdrawLoneReadings(ChartModel& model);

}  // namespace heliotab::chart
