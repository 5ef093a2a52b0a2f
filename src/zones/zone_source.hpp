// How the zone of a run was chosen, as the header, the json and the chart's caption say it, so
// that a reader can see a wrong guess.
#pragma once

#include <string>
#include <string_view>

namespace heliotab::zones {

enum class ZoneSource {
  kGiven,       // --tz named it
  kPlace,       // the named place's own zone
  kBoundaries,  // the zone whose boundaries hold the coordinates
  kNautical,    // at sea: the hour of the longitude
  kLocal,       // the system's clock
  kPage,        // the 1987 page's rule from the longitude
};

struct ZoneSourceInfo {
  ZoneSource source;
  std::string_view code;   // json's "zone_source"
  std::string_view words;  // the header's "(from the place)"
};

const ZoneSourceInfo& zoneSourceInfo(ZoneSource source);

// "(from the place)", "(local: TZ)": the words, with `detail` after a colon where given.
std::string zoneSourceText(ZoneSource source, std::string_view detail);

}  // namespace heliotab::zones
