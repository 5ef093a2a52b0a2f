// Reading the gazetteer's data file: its sections by tag, its small tables in full, and its
// blocks of front-coded names with their binary search. The layout is described with the tool
// that writes it, tools/places-data.py.
#include "places/gazetteer.hpp"

#include "places/data_bytes.hpp"

#include <algorithm>
#include <map>
#include <memory>

namespace heliotab::places {
namespace {

constexpr std::string_view kMagic = "HTPLACES1\n";
constexpr std::size_t kBlockSize = 16;
constexpr int kUnknownElevation = -32768;
constexpr double kCoordinateUnit = 1e-4;
constexpr std::int64_t kLatitudeBias = 900000;
constexpr std::int64_t kLongitudeBias = 1800000;

Place readPlacePayload(const Gazetteer& gazetteer, Cursor& cursor) {
  Place place;
  place.latitude = static_cast<double>(static_cast<std::int64_t>(cursor.fixed(3)) - kLatitudeBias) *
                   kCoordinateUnit;
  place.longitude =
      static_cast<double>(static_cast<std::int64_t>(cursor.fixed(3)) - kLongitudeBias) *
      kCoordinateUnit;
  place.population = static_cast<std::int64_t>(cursor.varint());
  const std::int64_t elevation = cursor.zigzag();
  if (elevation != kUnknownElevation) {
    place.elevation = static_cast<int>(elevation);
  }
  const std::uint64_t zone = cursor.varint();
  const std::uint64_t region = cursor.varint();
  if (zone >= gazetteer.zones.size() || region >= gazetteer.regions.size()) {
    throw BadData{};
  }
  place.zone = gazetteer.zones[zone];
  place.region = region;
  return place;
}

void skipOtherNamePayload(Cursor& cursor) {
  cursor.varint();
}

void skipPlacePayload(Cursor& cursor) {
  cursor.take(6);
  cursor.varint();
  cursor.varint();
  cursor.varint();
  cursor.varint();
}

// The first block that may hold `folded`: the last whose first name folds below it.
std::size_t firstBlockFor(const Gazetteer& gazetteer, const Span& blocks,
                          const std::vector<std::uint32_t>& offsets, std::string_view folded) {
  std::size_t low = 0;
  std::size_t high = offsets.size();
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    BlockWalk walk(gazetteer.read, blocks, offsets, middle);
    walk.next();
    if (foldName(walk.name, gazetteer.fold).compare(folded) < 0) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

// Calls `found` for each entry of `blocks` whose name folds to `folded`, its payload at the
// cursor; `skip` passes over the payload of the others.
template <typename Found, typename Skip>
void scanNamed(const Gazetteer& gazetteer, const Span& blocks,
               const std::vector<std::uint32_t>& offsets, std::string_view folded, Found found,
               Skip skip) {
  if (offsets.empty()) {
    return;
  }
  for (std::size_t block = firstBlockFor(gazetteer, blocks, offsets, folded);
       block < offsets.size(); ++block) {
    BlockWalk walk(gazetteer.read, blocks, offsets, block);
    for (std::size_t index = 0; walk.next(); ++index) {
      const std::string key = foldName(walk.name, gazetteer.fold);
      if (key.compare(folded) > 0) {
        return;
      }
      if (key == folded) {
        found(walk, block * kBlockSize + index);
      } else {
        skip(walk.cursor);
      }
    }
  }
}

std::optional<Place> placeNumbered(const Gazetteer& gazetteer, std::size_t number) {
  const std::size_t block = number / kBlockSize;
  if (block >= gazetteer.placeBlocks.size()) {
    return std::nullopt;
  }
  BlockWalk walk(gazetteer.read, gazetteer.places, gazetteer.placeBlocks, block);
  for (std::size_t index = 0; walk.next(); ++index) {
    if (index == number % kBlockSize) {
      Place place = readPlacePayload(gazetteer, walk.cursor);
      place.name = walk.name;
      place.number = number;
      return place;
    }
    skipPlacePayload(walk.cursor);
  }
  return std::nullopt;
}

// The sections by tag: the small ones read whole, the blocks of names left in the file.
std::map<std::string, Span> sectionsOf(const ByteReader& read) {
  std::map<std::string, Span> sections;
  std::size_t at = kMagic.size();
  for (std::string head = read(at, 8); !head.empty(); head = read(at, 8)) {
    Cursor cursor{head};
    const std::string tag(cursor.take(4));
    const auto length = static_cast<std::size_t>(cursor.fixed(4));
    sections[tag] = {at + 8, length};
    at += 8 + length;
  }
  return sections;
}

void readTables(Gazetteer& gazetteer) {
  const std::map<std::string, Span> sections = sectionsOf(gazetteer.read);
  const auto section = [&](const std::string& tag) {
    const auto found = sections.find(tag);
    if (found == sections.end()) {
      throw BadData{};
    }
    return found->second;
  };
  const auto whole = [&](const std::string& tag) {
    const Span span = section(tag);
    return readExactly(gazetteer.read, span.start, span.size);
  };
  const std::string fold = whole("FOLD");
  for (Cursor cursor{fold}; !cursor.done();) {
    const auto codePoint = static_cast<char32_t>(cursor.varint());
    addFold(gazetteer.fold, codePoint, std::string(cursor.take(cursor.byte())));
  }
  const std::string zones = whole("ZONE");
  for (Cursor cursor{zones}; !cursor.done();) {
    gazetteer.zones.emplace_back(cursor.cString());
  }
  const std::string countries = whole("CTRY");
  for (Cursor cursor{countries}; !cursor.done();) {
    Country country{std::string(cursor.take(2)), {}};
    for (std::string_view name = cursor.cString(); !name.empty(); name = cursor.cString()) {
      country.names.emplace_back(name);
    }
    if (country.names.empty()) {
      throw BadData{};
    }
    gazetteer.countries.push_back(std::move(country));
  }
  const std::string regions = whole("REGN");
  for (Cursor cursor{regions}; !cursor.done();) {
    Region region;
    region.country = static_cast<std::size_t>(cursor.varint());
    if (region.country >= gazetteer.countries.size()) {
      throw BadData{};
    }
    region.code = cursor.cString();
    region.name = cursor.cString();
    region.abbreviation = cursor.cString();
    gazetteer.regions.push_back(std::move(region));
  }
  gazetteer.places = section("PLAC");
  gazetteer.placeBlocks = blockOffsets(whole("PIDX"), gazetteer.places.size);
  gazetteer.otherNames = section("ALTN");
  gazetteer.otherNameBlocks = blockOffsets(whole("AIDX"), gazetteer.otherNames.size);
  // The last block ends with its section.
  for (const auto& [span, blocks] : {std::pair{gazetteer.places, &gazetteer.placeBlocks},
                                     std::pair{gazetteer.otherNames, &gazetteer.otherNameBlocks}}) {
    if (!blocks->empty() && span.size - blocks->back() > kMaxBlockSize) {
      throw BadData{};
    }
  }
}

}  // namespace

GazetteerResult readGazetteer(ByteReader read) {
  GazetteerResult result;
  if (read(0, kMagic.size()) != kMagic) {
    result.error = "not a places file";
    return result;
  }
  Gazetteer gazetteer;
  gazetteer.read = std::move(read);
  try {
    readTables(gazetteer);
  } catch (const BadData&) {
    result.error = "a places file cut short or damaged";
    return result;
  }
  result.gazetteer = std::move(gazetteer);
  return result;
}

ByteReader memoryReader(std::string bytes) {
  auto held = std::make_shared<const std::string>(std::move(bytes));
  return [held](std::size_t start, std::size_t size) {
    return start >= held->size() ? std::string() : held->substr(start, size);
  };
}

std::vector<Place> placesNamed(const Gazetteer& gazetteer, std::string_view folded) {
  std::vector<Place> found;
  try {
    scanNamed(
        gazetteer, gazetteer.places, gazetteer.placeBlocks, folded,
        [&](BlockWalk& walk, std::size_t number) {
          Place place = readPlacePayload(gazetteer, walk.cursor);
          place.name = walk.name;
          place.number = number;
          found.push_back(std::move(place));
        },
        skipPlacePayload);
    std::vector<std::size_t> others;
    scanNamed(
        gazetteer, gazetteer.otherNames, gazetteer.otherNameBlocks, folded,
        [&](BlockWalk& walk, std::size_t) {
          others.push_back(static_cast<std::size_t>(walk.cursor.varint()));
        },
        skipOtherNamePayload);
    for (const std::size_t number : others) {
      const bool known = std::any_of(found.begin(), found.end(),
                                     [&](const Place& p) { return p.number == number; });
      if (!known) {
        if (std::optional<Place> place = placeNumbered(gazetteer, number)) {
          found.push_back(std::move(*place));
        }
      }
    }
  } catch (const BadData&) {
    // A damaged block ends the search with what was found before it.
  }
  return found;
}

void forEachName(const Gazetteer& gazetteer,
                 const std::function<void(std::string_view name, std::int64_t population)>& visit) {
  try {
    BlockWalk places(gazetteer.read, gazetteer.places);
    while (places.next()) {
      places.cursor.take(6);
      visit(places.name, static_cast<std::int64_t>(places.cursor.varint()));
      places.cursor.varint();
      places.cursor.varint();
      places.cursor.varint();
    }
    BlockWalk others(gazetteer.read, gazetteer.otherNames);
    while (others.next()) {
      visit(others.name, -1);
      skipOtherNamePayload(others.cursor);
    }
  } catch (const BadData&) {
    // A damaged block ends the walk.
  }
}

void forEachPlace(const Gazetteer& gazetteer, const std::function<void(const Place&)>& visit) {
  try {
    BlockWalk places(gazetteer.read, gazetteer.places);
    for (std::size_t number = 0; places.next(); ++number) {
      Place place = readPlacePayload(gazetteer, places.cursor);
      place.name = places.name;
      place.number = number;
      visit(place);
    }
  } catch (const BadData&) {
    // A damaged block ends the walk.
  }
}

std::string_view regionLabel(const Region& region) {
  return region.abbreviation.empty() ? std::string_view(region.code)
                                     : std::string_view(region.abbreviation);
}

}  // namespace heliotab::places
