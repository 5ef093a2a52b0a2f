// The ways a zone is chosen, one row each.
#include "zones/zone_source.hpp"

#include <array>

namespace heliotab::zones {
namespace {

// Maps each ZoneSource to its json code and header words through one table, which zoneSourceInfo
// searches and zoneSourceText wraps in brackets.
constexpr std::array<ZoneSourceInfo, 6> kSources = {{
    {ZoneSource::kGiven, "given", "given"},
    {ZoneSource::kPlace, "place", "from the place"},
    {ZoneSource::kBoundaries, "boundaries", "from the zone boundaries"},
    {ZoneSource::kNautical, "nautical", "nautical"},
    {ZoneSource::kLocal, "local", "local"},
    {ZoneSource::kPage, "page", "the page's rule"},
}};

}  // namespace

const ZoneSourceInfo& zoneSourceInfo(ZoneSource source) {
  for (const ZoneSourceInfo& info : kSources) {
    if (info.source == source) {
      return info;
    }
  }
  // Reached only by a source without a row, which then reads as given; the reference stays valid
  // because the table is static.
  return kSources.front();
}

std::string zoneSourceText(ZoneSource source, std::string_view detail) {
  std::string text = "(";
  text += zoneSourceInfo(source).words;
  if (!detail.empty()) {
    text += ": ";
    text += detail;
  }
  return text + ")";
}

}  // namespace heliotab::zones
