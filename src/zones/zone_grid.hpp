// The zone that governs a point on Earth, from the committed quadtree of the zone boundaries
// (data/zones/zone_grid.bin, made by tools/zones/make_zone_grid.mjs): the same rectangles as
// the boundary data's own index, each cell one zone or split in four, finer where boundaries
// run. Beyond every land zone's territorial waters the cell is nautical.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::zones {

class ZoneGrid {
 public:
  // The grid in `bytes` (the whole file), or none when they are not one.
  static std::optional<ZoneGrid> parse(std::string bytes);
  // The zone's name at the point (north and east positive, degrees), or empty at sea.
  std::string_view zoneAt(double latitude, double longitude) const;
  std::size_t zoneCount() const { return names_.size(); }

 private:
  std::string bytes_;
  std::vector<std::string> names_;  // index 0: nautical, written empty
  std::size_t tree_ = 0;            // where the tree starts in bytes_
};

// The nautical zone of a longitude: the hour nearest longitude / 15, named the way the
// database names it, with the sign inverted ("Etc/GMT+5" is five hours behind UTC).
std::string nauticalZoneName(double longitude);

}  // namespace heliotab::zones
