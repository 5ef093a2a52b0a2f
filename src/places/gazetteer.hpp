// The gazetteer: GeoNames' places of at least 1,000 people, read from the data file that
// tools/places-data.py writes, and looked up by folded name. The places stay as the file's
// blocks in the file; a lookup reads and decodes only the blocks that its name falls in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/data_bytes.hpp"
#include "places/name_fold.hpp"

namespace heliotab::places {

struct Country {
  std::string code;                // ISO 3166 alpha-2, "US"
  std::vector<std::string> names;  // the English name first, then other names people write
};

struct Region {
  std::size_t country = 0;   // index into Gazetteer::countries
  std::string code;          // the first-level division's code as GeoNames gives it, "OR", "08"
  std::string name;          // "Ontario" where the data has a name; else empty
  std::string abbreviation;  // "ON" where people write a code other than GeoNames'; else empty
};

struct Place {
  std::string name;        // as GeoNames writes it, "Reykjavík"
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  std::int64_t population = 0;
  std::optional<int> elevation;  // metres above the sea, where known
  std::string zone;              // "America/Los_Angeles"
  std::size_t region = 0;        // index into Gazetteer::regions
  std::size_t number = 0;        // the place's position in the file's order
};

// The parsed file: its small tables in full; the places and other names stay in the file as
// blocks, which a lookup reads through `read` as it needs them.
struct Gazetteer {
  ByteReader read;
  FoldTable fold;
  std::vector<std::string> zones;
  std::vector<Country> countries;
  std::vector<Region> regions;
  Span places;                             // the blocks of places
  std::vector<std::uint32_t> placeBlocks;  // each block's offset into `places`
  Span otherNames;
  std::vector<std::uint32_t> otherNameBlocks;
};

struct GazetteerResult {
  std::optional<Gazetteer> gazetteer;
  std::string error;  // "not a places file", when there is no gazetteer
};

// Parses a data file's tables and indexes, read through `read`, which the gazetteer keeps.
GazetteerResult readGazetteer(ByteReader read);

// A reader of bytes held in memory.
ByteReader memoryReader(std::string bytes);

// Every place whose name or other name folds to `folded`, each once, in the file's order.
std::vector<Place> placesNamed(const Gazetteer& gazetteer, std::string_view folded);

// Calls `visit` with each place's name and its population, then with each other name of the
// file and -1 (its place is not read), in the file's order.
void forEachName(const Gazetteer& gazetteer,
                 const std::function<void(std::string_view name, std::int64_t population)>& visit);

// Calls `visit` with every place of the file, in the file's order (by folded name), with its
// coordinates, population, elevation, zone and region: one read of the places' blocks.
void forEachPlace(const Gazetteer& gazetteer, const std::function<void(const Place&)>& visit);

// "OR" for Oregon, "ON" for Ontario: the region as a place's label writes it.
std::string_view regionLabel(const Region& region);

}  // namespace heliotab::places
