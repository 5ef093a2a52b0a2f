// The zone that governs a point on Earth, from the committed quadtree of the zone boundaries
// (data/zones/zone_grid.bin, made by tools/zones/make_zone_grid.mjs): the same rectangles as
// the boundary data's own index, each cell one zone or split in four, finer where boundaries
// run. Beyond every land zone's territorial waters the cell is nautical.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::zones {

class ZoneGrid {
 public:
  // The grid in `bytes` (the whole file), or none when they are not one.
  static std::optional<ZoneGrid> parse(std::string bytes);
  // The grid in the file at `path`, of which only the zone names are read now; a lookup reads
  // the few hundred bytes of the cells it walks through. None when it is not a grid.
  static std::optional<ZoneGrid> open(const std::filesystem::path& path);
  // The zone's name at the point (north and east positive, degrees), or empty at sea.
  std::string_view zoneAt(double latitude, double longitude) const;
  std::size_t zoneCount() const { return names_.size(); }

 private:
  bool parseHead(std::string_view head);
  // `count` bytes from `at` (fewer at the end) into `out`; false when none can be read.
  bool read(std::size_t at, std::size_t count, std::string& out) const;

  std::string bytes_;                    // the whole grid, or empty when read from file_
  std::shared_ptr<std::ifstream> file_;  // the grid's file, read a cell at a time
  std::size_t size_ = 0;                 // of the grid in bytes
  std::vector<std::string> names_;       // index 0: nautical, written empty
  std::size_t tree_ = 0;                 // where the tree starts
};

// The nautical zone of a longitude: the hour nearest longitude / 15, named the way the
// database names it, with the sign inverted ("Etc/GMT+5" is five hours behind UTC).
std::string nauticalZoneName(double longitude);

}  // namespace heliotab::zones
