// Room for texts on a chart. Nothing here knows a font: a text's box is taken with a width per
// character that is at least what the common sans-serif faces give it, so that a text that fits
// its box in the layout fits it in any browser. A text goes where its box lies inside the bounds,
// overlaps no box taken before, and is crossed by no line but its own.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "chart/chart_frame.hpp"

namespace heliotab::chart {

struct Box {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};

// The width of a one-line text of UTF-8 at `fontSize`, on the wide side.
double textWidth(std::string_view text, double fontSize, bool bold = false);

enum class Anchor { kStart, kMiddle, kEnd };

// The box of a one-line text with its baseline at y, its anchor at x.
Box textBox(double x, double y, std::string_view text, double fontSize, Anchor anchor,
            bool bold = false);

// The least box a browser may give a text whose box is `wide` (as textBox counts it): the
// narrow common sans-serif faces set a text in at least three quarters of that width, about the
// same anchor, and its ascent and descent a tenth of an em inside it. A browser's box of the
// text lies between the two.
Box narrowestBox(const Box& wide, double fontSize, Anchor anchor);

// A straight step of a drawn line, and which line it is; the horizon is no one's.
using LineOwner = std::optional<std::size_t>;
struct Segment {
  Point from;
  Point to;
  LineOwner owner;
};

class LabelSpace {
 public:
  explicit LabelSpace(Box bounds) : bounds_(bounds) {}
  // Takes the box when it fits; `owner` is the line whose own steps may cross it.
  bool claim(const Box& box, LineOwner owner = std::nullopt);
  // A box taken whatever it covers: a mark, a legend.
  void take(const Box& box) { boxes_.push_back(box); }
  // Whether a leader (a step of its owner's, from a point of its line to a label) crosses no
  // other line and no box taken but the one it starts in (a mark on its line); a leader placed
  // is a step of its owner's line.
  bool leaderFits(const Segment& leader) const;
  void addLeader(const Segment& leader) { segments_.push_back(leader); }
  // The line's steps, which later texts must keep off.
  void addLine(const std::vector<Point>& points, LineOwner owner);
  bool fits(const Box& box, LineOwner owner) const;
  // How far the nearest step of a line other than `owner` lies from the box, and the nearest
  // of `owner`'s own.
  double distanceToOthers(const Box& box, LineOwner owner) const;
  double distanceToOwn(const Box& box, std::size_t owner) const;
  // The least distance from the box to each line with steps here, by owner.
  std::map<std::size_t, double> distancesByLine(const Box& box) const;

 private:
  Box bounds_;
  std::vector<Box> boxes_;
  std::vector<Segment> segments_;
};

bool overlaps(const Box& a, const Box& b);
bool inside(const Box& box, const Box& bounds);
// The least distance between a step and a box, 0 where they meet.
double distance(const Segment& segment, const Box& box);
bool crosses(const Segment& segment, const Box& box);
// Whether two steps cross, each from one side of the other to the other side.
bool meet(const Segment& a, const Segment& b);

}  // namespace heliotab::chart
