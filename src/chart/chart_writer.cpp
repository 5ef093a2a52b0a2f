// Groups, lines, marks and placed labels as SVG elements, over the ground and above the foot.
#include "chart/chart_writer.hpp"

#include "chart/label_placement.hpp"
#include "present/svg_text.hpp"

namespace heliotab::chart {
namespace {

using present::attribute;
using present::escapeXml;

// The id of a clip path (see skyClips).
std::string_view clipId(Clip clip) {
  switch (clip) {
    case Clip::kSky:
      return "sky";
    case Clip::kSunUp:
      return "sun-up";
    case Clip::kPlot:
      break;
  }
  return "plot";
}

const char* anchorName(Anchor anchor) {
  return anchor == Anchor::kStart ? "start" : anchor == Anchor::kMiddle ? "middle" : "end";
}

// A label's leader, in its line's colour: a thin solid stroke from its line to the text.
std::string leaderElement(const ChartModel& model, const ChartLabel& label, const LabelSpot& spot) {
  // A leader needs both a spot that asks for one and a line to take its colour from. It starts at
  // the spot's leader point and stops where leaderEnd meets the label's box.
  if (!spot.leader || !label.line) {
    return "";
  }
  const Point end = leaderEnd(labelBox(label, spot), *spot.leader);
  return present::lineElement(spot.leader->x, spot.leader->y, end.x, end.y,
                              attribute("class", "leader " + model.lines[*label.line].classes));
}

std::string labelElement(const ChartModel& model, const ChartLabel& label) {
  // A label without a chosen spot is left out without a trace, so placement has to run before the
  // model is written.
  if (!label.chosen) {
    return "";
  }
  const LabelSpot& spot = label.spots[*label.chosen];
  const LabelForm& form = label.forms[spot.form];
  const std::string leader = leaderElement(model, label, spot);
  const std::string attributes = attribute("font-size", form.fontSize) +
                                 attribute("text-anchor", anchorName(spot.anchor)) +
                                 (label.halo ? attribute("class", "halo") : "") +
                                 (form.bold ? attribute("font-weight", "bold") : "");
  if (form.rows.size() == 1) {
    return leader + present::textElement(spot.at.x, spot.at.y, attributes, form.rows.front());
  }
  std::string spans;
  for (std::size_t i = 0; i < form.rows.size(); ++i) {
    // Each row repeats x, so that it starts again at the anchor and does not run on from the end
    // of the row before. The first row sets y and later ones move down by 1.15 font sizes, which
    // is 11.5 for a font of 10.
    spans += "<tspan" + attribute("x", spot.at.x) +
             (i == 0 ? attribute("y", spot.at.y) : attribute("dy", form.fontSize * 1.15)) + ">" +
             escapeXml(form.rows[i]) + "</tspan>";
  }
  return leader + "<text" + attribute("x", spot.at.x) + attribute("y", spot.at.y) + attributes +
         ">" + spans + "</text>\n";
}

std::string markElement(const ChartModel& model, const ChartMark& mark) {
  // A mark that needs its label disappears with it: no label, or one that found no spot, means no
  // shape and no title either. The test of mark.label comes first because the index behind it is
  // read next.
  if (mark.needsLabel && !(mark.label && model.labels[*mark.label].chosen)) {
    return "";
  }
  std::string shape;
  // The radius picks the shape: above zero the first point is a circle's centre, at zero all the
  // points are a polygon's corners.
  if (mark.radius > 0.0) {
    shape = "<circle" + attribute("class", mark.classes) + attribute("cx", mark.points[0].x) +
            attribute("cy", mark.points[0].y) + attribute("r", mark.radius) + "/>";
  } else {
    std::string points;
    for (const Point& p : mark.points) {
      points += (points.empty() ? "" : " ") + present::point(p.x, p.y);
    }
    shape = "<polygon" + attribute("class", mark.classes) + attribute("points", points) + "/>";
  }
  const std::string label = mark.label ? labelElement(model, model.labels[*mark.label]) : "";
  // The title comes first in the group, ahead of the shape and the label, so hovering over either
  // can show it.
  return "<g" + attribute("class", mark.group) + "><title>" + escapeXml(mark.title) + "</title>" +
         shape + label + (label.empty() ? "\n" : "") + "</g>\n";
}

std::string groupElement(const ChartModel& model, const ChartGroup& group) {
  std::string inside;
  if (!group.lines.empty()) {
    // The clip applies to the lines alone. Marks and labels are added after this inner group
    // closes, so a dot or a text at the edge is not cut off.
    inside += "<g clip-path=\"url(#" + std::string(clipId(group.clip)) + ")\">\n";
    for (const std::size_t line : group.lines) {
      inside += linePieces(model.lines[line].pieces, model.lines[line].pieceClass,
                           model.lines[line].classes);
    }
    inside += "</g>\n";
  }
  for (const std::size_t mark : group.marks) {
    inside += markElement(model, model.marks[mark]);
  }
  for (const std::size_t label : group.labels) {
    inside += labelElement(model, model.labels[label]);
  }
  // Without a class the contents are returned bare, and the group's attributes and aria label are
  // not written.
  if (group.cls.empty()) {
    return inside;
  }
  std::string attributes = attribute("class", group.cls);
  for (const auto& [name, value] : group.attributes) {
    attributes += attribute(name, value);
  }
  return "<g" + attributes + attribute("aria-label", group.ariaLabel) + ">\n" + inside + "</g>\n";
}

}  // namespace

std::string writeChart(const ChartModel& model) {
  // The foot is built first because the document's opening needs its height, yet its text goes in
  // last. In between, the order is the painting order, since SVG draws later elements over earlier
  // ones: the ground, its labels, the groups, then the skyline over the paths and their marks.
  const ChartFoot foot = chartFoot(model.frame, model.legend, model.caption);
  std::string text =
      documentOpen(model.frame, foot.height, model.title, model.description, model.subtitle) +
      plotClip(model.frame) + skyClips(model.frame) + chartGround(model.frame);
  for (const std::size_t label : model.groundLabels) {
    text += labelElement(model, model.labels[label]);
  }
  for (const ChartGroup& group : model.groups) {
    text += groupElement(model, group);
  }
  if (!model.skyline.empty()) {
    std::string d;
    // Each run becomes a closed subpath of one single path. They have to share it for the even-odd
    // rule to work between them: a run lying inside another is then left open as a hole, where
    // separate paths would fill both.
    for (const std::vector<Point>& run : model.skyline) {
      for (std::size_t i = 0; i < run.size(); ++i) {
        d += (i == 0 ? "M" : "L") + present::point(run[i].x, run[i].y);
      }
      d += "Z";
    }
    text += "<g class=\"skyline-mask\" aria-label=\"The skyline\"><path class=\"skyline\"" +
            attribute("fill-rule", "evenodd") + attribute("d", d) + "/></g>\n";
  }
  return text + foot.text + "</svg>\n";
}

}  // namespace heliotab::chart
