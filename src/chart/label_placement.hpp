// The placement pass: each label of a chart's model, in order, takes the first of its spots
// that lies in its bounds, covers no mark and no label placed before, is crossed by no line but
// (where the spot allows) its own, whose leader (if it has one) crosses no other line, and that
// stands plainly nearer its own line (or its leader) than any other, whatever the face.
#pragma once

#include "chart/chart_model.hpp"

namespace heliotab::chart {

// The box of a label's form with its first baseline at the spot.
Box labelBox(const ChartLabel& label, const LabelSpot& spot);

// Sets each label's chosen spot; a label with no spot that fits is left out.
void placeLabels(ChartModel& model);

}  // namespace heliotab::chart
