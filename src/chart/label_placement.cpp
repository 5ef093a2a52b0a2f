// Choosing each label's spot over the model's lines and marks.
#include "chart/label_placement.hpp"

#include <algorithm>

namespace heliotab::chart {

Box labelBox(const ChartLabel& label, const LabelSpot& spot) {
  const LabelForm& form = label.forms[spot.form];
  Box box = textBox(spot.at.x, spot.at.y, form.rows.front(), form.fontSize, spot.anchor, form.bold);
  for (const std::string& row : form.rows) {
    const Box r = textBox(spot.at.x, spot.at.y, row, form.fontSize, spot.anchor, form.bold);
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
  }
  box.bottom += form.fontSize * 1.15 * static_cast<double>(form.rows.size() - 1);
  return box;
}

void placeLabels(ChartModel& model) {
  LabelSpace space({0.0, 0.0, kCanvasWidth, 1e9});
  addHorizon(model.frame, space);
  for (std::size_t i = 0; i < model.lines.size(); ++i) {
    for (const std::vector<Point>& part : model.lines[i].drawn) {
      space.addLine(part, i);
    }
  }
  for (const ChartMark& mark : model.marks) {
    if (mark.keepClear) {
      space.take(*mark.keepClear);
    }
  }
  for (ChartLabel& label : model.labels) {
    for (std::size_t s = 0; s < label.spots.size() && !label.chosen; ++s) {
      const LabelSpot& spot = label.spots[s];
      const Box box = labelBox(label, spot);
      if (label.fixed) {
        space.take(box);
        label.chosen = s;
        continue;
      }
      if (!inside(box, spot.bounds)) {
        continue;
      }
      const LineOwner owner = spot.acrossOwnLine ? label.line : std::nullopt;
      if (!space.fits(box, owner)) {
        continue;
      }
      space.claim(box, owner);
      label.chosen = s;
    }
  }
}

}  // namespace heliotab::chart
