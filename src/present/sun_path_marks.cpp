// Hour dots, sunrise and sunset marks, and where their times go.
#include "present/sun_path_marks.hpp"

#include <array>

#include "present/svg_text.hpp"

namespace heliotab::present {

namespace {

constexpr double kHourFontSize = 10.0;
constexpr double kHorizonFontSize = 11.0;

struct LabelPlace {
  double x = 0.0;
  double y = 0.0;
  bool anchorEnd = false;
};

bool overlaps(const LabelBox& a, const LabelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool insideBounds(const LabelSpace& space, const LabelBox& box) {
  const LabelBox& bounds = space.bounds;
  return box.left >= bounds.left && box.right <= bounds.right && box.top >= bounds.top &&
         box.bottom <= bounds.bottom;
}

// The text as a <text> at the first of the places where it fits; nothing when none does. With
// `firstInsideOnly`, only the first place inside the plot is tried: a time that would cover
// another is left out rather than moved away from its mark.
template <std::size_t N>
std::string placedText(LabelSpace& space, const std::array<LabelPlace, N>& places, double fontSize,
                       const std::string& text, bool firstInsideOnly) {
  for (const LabelPlace& place : places) {
    const LabelBox box = textBox(place.x, place.y, fontSize, text.size(), place.anchorEnd);
    if (claimSpace(space, box)) {
      return textElement(place.x, place.y,
                         attribute("text-anchor", place.anchorEnd ? "end" : "start") +
                             attribute("font-size", fontSize) + attribute("fill", kChartInk),
                         text);
    }
    if (firstInsideOnly && insideBounds(space, box)) {
      break;
    }
  }
  return "";
}

}  // namespace

bool claimSpace(LabelSpace& space, const LabelBox& box) {
  if (!insideBounds(space, box)) {
    return false;
  }
  for (const LabelBox& taken : space.taken) {
    if (overlaps(box, taken)) {
      return false;
    }
  }
  space.taken.push_back(box);
  return true;
}

LabelBox textBox(double x, double y, double fontSize, std::size_t characters, bool anchorEnd) {
  // Digits and most letters of a sans-serif face are a little over half an em wide.
  const double width = 0.6 * fontSize * static_cast<double>(characters);
  const double left = anchorEnd ? x - width : x;
  return {left, y - 0.8 * fontSize, left + width, y + 0.2 * fontSize};
}

std::string hourMarks(const std::vector<SunPathRow>& rows, const ChartScale& scale,
                      const PathStyle& style, LabelSpace& space) {
  std::string text;
  for (const SunPathRow& row : rows) {
    if (!isWholeHour(row.zoneTime)) {
      continue;
    }
    const double x = scale.x(row.azimuth);
    const double y = scale.y(row.elevation);
    const std::array<LabelPlace, 4> places = {{{x + 4, y - 5, false},
                                               {x - 4, y - 5, true},
                                               {x + 4, y + 12, false},
                                               {x - 4, y + 12, true}}};
    text += "<g class=\"hour\"><title>" + escapeXml(row.zoneTime) + "</title><circle" +
            attribute("cx", x) + attribute("cy", y) + attribute("r", 3.0) +
            attribute("fill", style.colour) + "/>" +
            placedText(space, places, kHourFontSize, row.zoneTime, true) + "</g>\n";
  }
  return text;
}

// A triangle on the horizon, pointing up at sunrise and down at sunset. Its time goes in the
// night band on the side away from the path's night part, or above the horizon on the other side
// when the band is too thin for it; later dates take the lines further off.
std::string horizonMarks(const SunPathDay& day, bool nameTheDate, const ChartScale& scale,
                         const PathStyle& style, LabelSpace& space) {
  std::string text;
  if (day.polar != PolarState::kNone) {
    return text;
  }
  const double horizon = scale.y(0.0);
  const bool roomBelow = scale.top + scale.height - horizon >= 48.0;
  for (const HorizonCrossing& crossing : horizonCrossings(day.rows)) {
    const std::string& time = crossing.rising ? day.sunrise : day.sunset;
    if (time.empty()) {
      continue;
    }
    const std::string label = (nameTheDate && day.date.size() > 5 ? day.date.substr(5) + " " : "") +
                              (crossing.rising ? "sunrise " : "sunset ") + time;
    const double x = scale.x(crossing.azimuth);
    const double tip = crossing.rising ? -6.0 : 6.0;
    const std::string triangle = point(x, horizon + tip) + " " + point(x - 5, horizon - tip) + " " +
                                 point(x + 5, horizon - tip);
    space.taken.push_back({x - 5, horizon - 6, x + 5, horizon + 6});

    const SunPathRow& below = day.rows[crossing.rising ? crossing.after : crossing.after + 1];
    double towardsNight = below.azimuth - crossing.azimuth;
    if (towardsNight > 180.0) {
      towardsNight -= 360.0;
    } else if (towardsNight < -180.0) {
      towardsNight += 360.0;
    }
    const bool endFirst = (towardsNight < 0.0) != roomBelow;
    std::array<LabelPlace, 8> places;
    for (std::size_t i = 0; i < places.size(); ++i) {
      const double line = 13.0 * static_cast<double>(i % 4);
      const bool anchorEnd = (i < 4) == endFirst;
      places[i] = {anchorEnd ? x - 9 : x + 9, roomBelow ? horizon + 16 + line : horizon - 9 - line,
                   anchorEnd};
    }
    text += "<g" + attribute("class", crossing.rising ? "sunrise" : "sunset") + "><title>" +
            escapeXml((crossing.rising ? "sunrise " : "sunset ") + time + ", " + day.date) +
            "</title><polygon" + attribute("points", triangle) + attribute("fill", style.colour) +
            attribute("stroke", kChartInk) + attribute("stroke-width", 1.0) + "/>" +
            placedText(space, places, kHorizonFontSize, label, false) + "</g>\n";
  }
  return text;
}

}  // namespace heliotab::present
