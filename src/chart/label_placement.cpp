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

// How much nearer than any other line a label's own line stands, at the least, whatever face
// the browser sets it in.
constexpr double kNearer = 1.0;  // pixels
// How near a dot's centre a line passes through it.
constexpr double kThroughDot = 2.0;  // pixels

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

// The lines a label names besides its own, which it may stand as near as its own: those drawn
// along its own (see ChartLabel), and where it names a dot, the lines through the dot (the paths
// of the next days through the same hour's dot).
std::vector<std::vector<std::size_t>> alsoNamed(const ChartModel& model, const LabelSpace& space,
                                                const std::vector<std::size_t>& groupOf) {
  std::vector<std::vector<std::size_t>> named(model.labels.size());
  for (std::size_t k = 0; k < model.labels.size(); ++k) {
    for (const std::size_t line : model.labels[k].alongside) {
      named[k].push_back(groupOf[line]);
    }
  }
  for (const ChartMark& mark : model.marks) {
    if (!mark.label || mark.radius <= 0.0) {
      continue;
    }
    const Point& c = mark.points.front();
    for (const auto& [line, d] : space.distancesByLine({c.x, c.y, c.x, c.y})) {
      if (d <= kThroughDot) {
        named[*mark.label].push_back(line);
      }
    }
  }
  return named;
}

// The farthest the label's own line (or its leader) may stand from it in any face: measured from
// the narrowest box the text may have there.
double ownReach(const LabelSpace& space, std::size_t own, const ChartLabel& label,
                const LabelSpot& spot, const Box& box, const std::optional<Segment>& leader) {
  const Box narrow = narrowestBox(box, label.forms[spot.form].fontSize, spot.anchor);
  const double line = space.distanceToOwn(narrow, own);
  return leader ? std::min(line, distance(*leader, narrow)) : line;
}

// Whether the label's own line is the nearest to it in any browser: its own steps (and its
// leader) as far as they may be, the others' measured from the widest box (as near as they may
// be), the own line nearer by a pixel to spare. The lines it also names may stand as near.
bool plainlyNearestOwn(const LabelSpace& space, std::size_t own,
                       const std::vector<std::size_t>& also, const ChartLabel& label,
                       const LabelSpot& spot, const Box& box,
                       const std::optional<Segment>& leader) {
  const double farthest = ownReach(space, own, label, spot, box, leader);
  for (const auto& [line, d] : space.distancesByLine(box)) {
    const bool named = line == own || std::find(also.begin(), also.end(), line) != also.end();
    if (!named && d < farthest + kNearer) {
      return false;
    }
  }
  return true;
}

// A label placed, with its line and how far that line may stand from it.
struct PlacedLabel {
  Box box;
  std::size_t line;
  double reach;
};

// Whether a leader keeps off the labels of other lines placed before, so that each stays
// plainly nearer its own line than the leader.
bool clearOfPlaced(const Segment& leader, const std::vector<PlacedLabel>& placed) {
  return std::all_of(placed.begin(), placed.end(), [&leader](const PlacedLabel& p) {
    return p.line == leader.owner || distance(leader, p.box) >= p.reach + kNearer;
  });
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
  const std::vector<std::vector<std::size_t>> also = alsoNamed(model, space, groupOf);
  std::vector<PlacedLabel> placed;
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
      if (!model.skyline.empty() &&
          insideOutline(model.skyline, {(box.left + box.right) / 2, (box.top + box.bottom) / 2})) {
        continue;
      }
      const LineOwner owner = spot.acrossOwnLine ? own : std::nullopt;
      if (!space.fits(box, owner)) {
        continue;
      }
      // A leader joins the label to its line across no other line, and passes no label placed
      // before nearer than that label's own line.
      std::optional<Segment> leader;
      if (spot.leader) {
        leader = Segment{*spot.leader, leaderEnd(box, *spot.leader), own};
        if (!space.leaderFits(*leader) || !clearOfPlaced(*leader, placed)) {
          continue;
        }
      }
      if (own && !plainlyNearestOwn(space, *own, also[k], label, spot, box, leader)) {
        continue;
      }
      space.claim(box, owner);
      if (own) {
        placed.push_back({box, *own, ownReach(space, *own, label, spot, box, leader)});
      }
      if (leader) {
        space.addLeader(*leader);
      }
      label.chosen = s;
    }
  }
}

}  // namespace heliotab::chart
