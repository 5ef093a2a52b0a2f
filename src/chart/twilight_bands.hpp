// The charts' twilight bands, from the event table's dawn levels: each band's edges and name,
// and the legend's words for them, so that a level moved in the table moves the bands too.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart/chart_svg.hpp"

namespace heliotab::chart {

struct TwilightBand {
  double upper;           // degrees, the band's edge nearer the horizon
  double lower;           // degrees
  std::string_view name;  // the band's class: civil, nautical, astronomical, night
};

// Civil, nautical and astronomical twilight, then the night below them to -90 degrees.
std::array<TwilightBand, 4> twilightBands();

// "civil twilight (0° to −6°)", "nautical (to −12°)", "astronomical (to −18°)".
std::array<LegendEntry, 3> twilightLegend();

}  // namespace heliotab::chart
