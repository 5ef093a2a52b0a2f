// The twilight bands and their legend, read from the event table's dawns.
#include "chart/twilight_bands.hpp"

#include "almanac/event_kinds.hpp"

namespace heliotab::chart {
namespace {

using almanac::EventKind;

double levelOf(EventKind kind) {
  return almanac::eventKindRow(kind).elevation;
}

// "−6°": the table's digits with a typographic minus.
std::string degreesText(double level) {
  const std::string digits = almanac::levelText(level);
  // A leading ASCII minus is replaced by U+2212 and the degree sign added, both as UTF-8 bytes; a
  // level without a sign, such as 0, keeps its digits.
  return (digits.starts_with('-') ? "\xE2\x88\x92" + digits.substr(1) : digits) + "\xC2\xB0";
}

}  // namespace

std::array<TwilightBand, 4> twilightBands() {
  const double civil = levelOf(EventKind::kCivilDawn);
  const double nautical = levelOf(EventKind::kNauticalDawn);
  const double astronomical = levelOf(EventKind::kAstronomicalDawn);
  // Each lower edge is the next band's upper edge, so no gap opens when a level moves;
  // twilightLegend picks bands by this order.
  return {{{0.0, civil, "civil"},
           {civil, nautical, "nautical"},
           {nautical, astronomical, "astronomical"},
           {astronomical, -90.0, "night"}}};
}

std::array<LegendEntry, 3> twilightLegend() {
  const std::array<TwilightBand, 4> bands = twilightBands();
  // Only the first entry names both edges, as each later band starts where the one before ends;
  // the night has no entry.
  return {
      {{Swatch::kBand, "civil",
        "civil twilight (" + degreesText(bands[0].upper) + " to " + degreesText(bands[0].lower) +
            ")"},
       {Swatch::kBand, "nautical", "nautical (to " + degreesText(bands[1].lower) + ")"},
       {Swatch::kBand, "astronomical", "astronomical (to " + degreesText(bands[2].lower) + ")"}}};
}

}  // namespace heliotab::chart
