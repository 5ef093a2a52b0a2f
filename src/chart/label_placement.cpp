// Choosing each label's spot over the model's lines and marks.
#include "chart/label_placement.hpp"

#include <algorithm>

#include "chart/skyline.hpp"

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

namespace {

constexpr double kSpare = 2.0;  // pixels

// Which group each line belongs to: a label's own line is any line of its group, so that the
// strokes of one hour line are one line to its label.
std::vector<std::size_t> groupOfLines(const ChartModel& model) {
  std::vector<std::size_t> group(model.lines.size(), model.groups.size());
  for (std::size_t g = 0; g < model.groups.size(); ++g) {
    for (const std::size_t line : model.groups[g].lines) {
      group[line] = g;
    }
  }
  return group;
}

}  // namespace

void placeLabels(ChartModel& model) {
  const std::vector<std::size_t> groupOf = groupOfLines(model);
  LabelSpace space({0.0, 0.0, kCanvasWidth, 1e9});
  addHorizon(model.frame, space);
  for (std::size_t i = 0; i < model.lines.size(); ++i) {
    for (const std::vector<Point>& part : model.lines[i].drawn) {
      space.addLine(part, groupOf[i]);
    }
  }
  for (const std::vector<Point>& run : model.skyline) {
    std::vector<Point> closed = run;
    closed.push_back(run.front());
    space.addLine(closed, std::nullopt);
  }
  for (const ChartMark& mark : model.marks) {
    if (mark.keepClear) {
      space.take(*mark.keepClear);
    }
  }
  std::vector<std::size_t> order(model.labels.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
  }
  std::stable_sort(order.begin(), order.end(), [&model](std::size_t a, std::size_t b) {
    return model.labels[a].priority < model.labels[b].priority;
  });
  for (const std::size_t k : order) {
    ChartLabel& label = model.labels[k];
    const LineOwner own = label.line ? LineOwner{groupOf[*label.line]} : LineOwner{std::nullopt};
    // First where its own line is plainly the nearest, a few pixels to spare for the browser's
    // own text box; then where it is the nearest at all.
    for (const double spare : {kSpare, 0.0}) {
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
        // Behind the skyline a label would be hidden.
        if (!model.skyline.empty() && insideOutline(model.skyline, {(box.left + box.right) / 2,
                                                                    (box.top + box.bottom) / 2})) {
          continue;
        }
        const LineOwner owner = spot.acrossOwnLine ? own : std::nullopt;
        if (!space.fits(box, owner)) {
          continue;
        }
        // A label that names a line stands nearer to it than to any other.
        if (own && space.distanceToOwn(box, *own) + spare > space.distanceToOthers(box, own)) {
          continue;
        }
        space.claim(box, owner);
        label.chosen = s;
      }
    }
  }
}

}  // namespace heliotab::chart
