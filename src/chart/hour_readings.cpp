// The hour labels of a chart of several dates, read against the dots of the other dates: where
// the clock changes between them, the dots of one moment read two hours.
#include "chart/hour_readings.hpp"

#include <algorithm>
#include <cmath>

#include "chart/label_placement.hpp"

namespace heliotab::chart {
namespace {

// How far a point lies from a box: 0 inside it.
double pointToBox(const Point& p, const Box& box) {
  return std::hypot(std::max({box.left - p.x, 0.0, p.x - box.right}),
                    std::max({box.top - p.y, 0.0, p.y - box.bottom}));
}

}  // namespace

void keepNearestOwnDot(const ChartModel& model, ChartLabel& label, const ChartMark& own) {
  constexpr double kMargin = 2.0;  // pixels
  std::vector<LabelSpot> kept;
  for (const LabelSpot& spot : label.spots) {
    const Box box = labelBox(label, spot);
    const double near = pointToBox(own.points.front(), box);
    const bool nearer =
        std::any_of(model.marks.begin(), model.marks.end(), [&](const ChartMark& m) {
          return m.group == "hour" && m.title != own.title &&
                 pointToBox(m.points.front(), box) < near + kMargin;
        });
    if (!nearer) {
      kept.push_back(spot);
    }
  }
  label.spots = std::move(kept);
}

void withdrawLoneReadings(ChartModel& model) {
  constexpr double kBeside = 12.0;  // pixels: dots this near read as one moment
  struct Dot {
    Point at;
    std::string time;
    std::size_t path;
    ChartMark* mark;
  };
  std::vector<Dot> dots;
  for (std::size_t g = 0; g < model.groups.size(); ++g) {
    for (const std::size_t m : model.groups[g].marks) {
      if (model.marks[m].group == "hour") {
        dots.push_back({model.marks[m].points.front(), model.marks[m].title, g, &model.marks[m]});
      }
    }
  }
  const auto apart = [](const Dot& a, const Dot& b) {
    return std::hypot(a.at.x - b.at.x, a.at.y - b.at.y);
  };
  const auto placed = [&model](const Dot& d) {
    return d.mark->label && model.labels[*d.mark->label].chosen;
  };
  for (bool changed = true; changed;) {
    changed = false;
    for (const Dot& dot : dots) {
      if (!placed(dot)) {
        continue;
      }
      const bool lone = std::any_of(dots.begin(), dots.end(), [&](const Dot& other) {
        if (other.path == dot.path || other.time == dot.time || apart(other, dot) >= kBeside) {
          return false;
        }
        return std::none_of(dots.begin(), dots.end(), [&](const Dot& told) {
          return told.time == other.time && placed(told) && apart(told, other) < kBeside;
        });
      });
      if (lone) {
        model.labels[*dot.mark->label].chosen.reset();
        changed = true;
      }
    }
  }
}

}  // namespace heliotab::chart
