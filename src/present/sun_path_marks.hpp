// The marks on a sun path: a dot at each whole hour with its zone time, and a triangle where the
// path crosses the horizon with the sunrise or sunset time. A time is written beside its mark
// only where it covers no text or mark placed before (so that many dates stay legible), and
// every mark keeps its time in its <title> all the same.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "present/sun_path_chart.hpp"
#include "present/sun_path_style.hpp"

namespace heliotab::present {

struct LabelBox {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The room for texts on the plot: inside `bounds` and clear of everything in `taken`.
struct LabelSpace {
  LabelBox bounds;
  std::vector<LabelBox> taken;
};

// Takes the box and returns true when it lies inside the bounds and overlaps nothing taken.
bool claimSpace(LabelSpace& space, const LabelBox& box);

// The box of a one-line text of plain characters with its baseline at y, starting at x or, for
// an end anchor, ending there.
LabelBox textBox(double x, double y, double fontSize, std::size_t characters, bool anchorEnd);

// One <g class="hour"> per whole-hour row.
std::string hourMarks(const std::vector<SunPathRow>& rows, const ChartScale& scale,
                      const PathStyle& style, LabelSpace& space);

// One <g class="sunrise"> or <g class="sunset"> per horizon crossing, on a day that has that time
// and is no polar day or night; on a chart of several dates the text names the month and day.
std::string horizonMarks(const SunPathDay& day, bool nameTheDate, const ChartScale& scale,
                         const PathStyle& style, LabelSpace& space);

}  // namespace heliotab::present
