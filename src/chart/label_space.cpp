// Conservative text boxes, and where a text may go.
#include "chart/label_space.hpp"

#include <algorithm>
#include <cmath>

namespace heliotab::chart {
namespace {

// Widths in ems at or above those of the wide common sans-serif faces: digits are 0.64 em there,
// most lower-case letters under 0.63, capitals under 0.8, and m, w, M and W the widest.
double characterWidth(unsigned char c) {
  if (c >= '0' && c <= '9') {
    return 0.66;
  }
  if (c == 'm' || c == 'w' || c == 'M' || c == 'W') {
    return 1.02;
  }
  if (c >= 'a' && c <= 'z') {
    return (c == 'i' || c == 'l' || c == 'j' || c == 't' || c == 'f' || c == 'r') ? 0.45 : 0.66;
  }
  if (c >= 'A' && c <= 'Z') {
    return 0.84;
  }
  if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '\'' || c == '|') {
    return 0.36;
  }
  if (c == '(' || c == ')' || c == '[' || c == ']' || c == '-' || c == '/') {
    return 0.45;
  }
  return 0.86;  // signs, and any character beyond ASCII
}

}  // namespace

double textWidth(std::string_view text, double fontSize, bool bold) {
  double ems = 0.0;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // A UTF-8 sequence counts once, at its lead byte.
    if ((c & 0xC0) == 0x80) {
      continue;
    }
    ems += characterWidth(c);
  }
  return ems * fontSize * (bold ? 1.1 : 1.0);
}

Box textBox(double x, double y, std::string_view text, double fontSize, Anchor anchor, bool bold) {
  const double width = textWidth(text, fontSize, bold);
  const double left = anchor == Anchor::kStart    ? x
                      : anchor == Anchor::kMiddle ? x - width / 2
                                                  : x - width;
  // A browser's box of a text is the face's ascent and descent: up to 0.93 em above the
  // baseline and 0.24 below it in those faces.
  return {left, y - 0.96 * fontSize, left + width, y + 0.28 * fontSize};
}

Box narrowestBox(const Box& wide, double fontSize, Anchor anchor) {
  constexpr double kNarrowest = 0.75;
  const double width = (wide.right - wide.left) * kNarrowest;
  const double left = anchor == Anchor::kStart    ? wide.left
                      : anchor == Anchor::kMiddle ? (wide.left + wide.right - width) / 2
                                                  : wide.right - width;
  return {left, wide.top + 0.1 * fontSize, left + width, wide.bottom - 0.1 * fontSize};
}

bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool crosses(const Segment& segment, const Box& box) {
  // Clip the step to the box (Liang-Barsky): it crosses when some part of it is left.
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = segment.to.x - segment.from.x;
  const double dy = segment.to.y - segment.from.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {segment.from.x - box.left, box.right - segment.from.x,
                       segment.from.y - box.top, box.bottom - segment.from.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) {
        return false;
      }
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) {
      return false;
    }
  }
  return true;
}

bool inside(const Box& box, const Box& bounds) {
  return box.left >= bounds.left && box.right <= bounds.right && box.top >= bounds.top &&
         box.bottom <= bounds.bottom;
}

double distance(const Segment& segment, const Box& box) {
  if (crosses(segment, box)) {
    return 0.0;
  }
  // Apart, the least distance is between an end of the step and the box, or a corner of the
  // box and the step.
  auto pointToBox = [&box](const Point& p) {
    const double dx = std::max({box.left - p.x, 0.0, p.x - box.right});
    const double dy = std::max({box.top - p.y, 0.0, p.y - box.bottom});
    return std::hypot(dx, dy);
  };
  auto pointToStep = [&segment](const Point& p) {
    const double dx = segment.to.x - segment.from.x;
    const double dy = segment.to.y - segment.from.y;
    const double length = dx * dx + dy * dy;
    double t =
        length > 0.0 ? ((p.x - segment.from.x) * dx + (p.y - segment.from.y) * dy) / length : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(segment.from.x + t * dx - p.x, segment.from.y + t * dy - p.y);
  };
  double least = std::min(pointToBox(segment.from), pointToBox(segment.to));
  for (const Point& corner : {Point{box.left, box.top}, Point{box.right, box.top},
                              Point{box.left, box.bottom}, Point{box.right, box.bottom}}) {
    least = std::min(least, pointToStep(corner));
  }
  return least;
}

std::map<std::size_t, double> LabelSpace::distancesByLine(const Box& box) const {
  std::map<std::size_t, double> least;
  for (const Segment& segment : segments_) {
    if (segment.owner) {
      const double d = distance(segment, box);
      const auto [at, added] = least.emplace(*segment.owner, d);
      if (!added) {
        at->second = std::min(at->second, d);
      }
    }
  }
  return least;
}

double LabelSpace::distanceToOthers(const Box& box, LineOwner owner) const {
  double least = 1e9;
  for (const Segment& segment : segments_) {
    if (segment.owner && segment.owner != owner) {
      least = std::min(least, distance(segment, box));
    }
  }
  return least;
}

double LabelSpace::distanceToOwn(const Box& box, std::size_t owner) const {
  double least = 1e9;
  for (const Segment& segment : segments_) {
    if (segment.owner == owner) {
      least = std::min(least, distance(segment, box));
    }
  }
  return least;
}

bool LabelSpace::fits(const Box& box, LineOwner owner) const {
  if (!inside(box, bounds_)) {
    return false;
  }
  for (const Box& taken : boxes_) {
    if (overlaps(box, taken)) {
      return false;
    }
  }
  for (const Segment& segment : segments_) {
    if ((!segment.owner || segment.owner != owner) && crosses(segment, box)) {
      return false;
    }
  }
  return true;
}

bool meet(const Segment& a, const Segment& b) {
  const auto side = [](const Point& p, const Point& q, const Point& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  const double d1 = side(b.from, b.to, a.from);
  const double d2 = side(b.from, b.to, a.to);
  const double d3 = side(a.from, a.to, b.from);
  const double d4 = side(a.from, a.to, b.to);
  // Only across: a step that ends on the other (the leader's start on a line through its
  // point) does not cross it.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool LabelSpace::leaderFits(const Segment& leader) const {
  for (const Segment& segment : segments_) {
    if (segment.owner && segment.owner != leader.owner && meet(segment, leader)) {
      return false;
    }
  }
  for (const Box& taken : boxes_) {
    // The mark at the leader's own point it may leave.
    const bool startsInside = leader.from.x >= taken.left && leader.from.x <= taken.right &&
                              leader.from.y >= taken.top && leader.from.y <= taken.bottom;
    if (!startsInside && crosses(leader, taken)) {
      return false;
    }
  }
  return true;
}

bool LabelSpace::claim(const Box& box, LineOwner owner) {
  if (!fits(box, owner)) {
    return false;
  }
  boxes_.push_back(box);
  return true;
}

void LabelSpace::addLine(const std::vector<Point>& points, LineOwner owner) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    segments_.push_back({points[i - 1], points[i], owner});
  }
}

}  // namespace heliotab::chart
