// Matching a query against the gazetteer: the city by its folded name, the country by its code
// or one of its names, the region by GeoNames' code, its abbreviation or its name; and the
// edit distance that finds the nearest spellings when no name matches.
#include "places/place_search.hpp"

#include <algorithm>
#include <array>
#include <map>

namespace heliotab::places {
namespace {

constexpr std::size_t kMaxParts = 3;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

bool countryMatches(const Gazetteer& gazetteer, const Country& country, std::string_view asked) {
  const std::string folded = foldName(asked, gazetteer.fold);
  if (folded == foldName(country.code, gazetteer.fold)) {
    return true;
  }
  return std::any_of(country.names.begin(), country.names.end(), [&](const std::string& name) {
    return foldName(name, gazetteer.fold) == folded;
  });
}

bool regionMatches(const Gazetteer& gazetteer, const Region& region, std::string_view asked) {
  const std::string folded = foldName(asked, gazetteer.fold);
  for (const std::string* text : {&region.code, &region.name, &region.abbreviation}) {
    if (!text->empty() && foldName(*text, gazetteer.fold) == folded) {
      return true;
    }
  }
  return false;
}

std::vector<Place> filtered(const std::vector<Place>& places, auto keep) {
  std::vector<Place> kept;
  std::copy_if(places.begin(), places.end(), std::back_inserter(kept), keep);
  return kept;
}

void largestFirst(std::vector<Place>& places) {
  std::stable_sort(places.begin(), places.end(),
                   [](const Place& a, const Place& b) { return a.population > b.population; });
}

// The longest folded name that the nearest spellings are sought for, and compared with.
constexpr std::size_t kLongestNear = 64;

// Levenshtein's distance between `a` and `b` (each at most kLongestNear bytes), or `bound + 1`
// once it must exceed `bound`.
std::size_t boundedDistance(std::string_view a, std::string_view b, std::size_t bound) {
  const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (gap > bound || a.size() > kLongestNear || b.size() > kLongestNear) {
    return bound + 1;
  }
  // Only the cells within `bound` of the diagonal can stay within it.
  const std::size_t beyond = bound + 1;
  std::array<std::size_t, kLongestNear + 2> previous{};
  std::array<std::size_t, kLongestNear + 2> current{};
  for (std::size_t j = 0; j <= b.size(); ++j) {
    previous[j] = std::min(j, beyond);
  }
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t low = i > bound ? i - bound : 1;
    const std::size_t high = std::min(b.size(), i + bound);
    current[low - 1] = low == 1 ? std::min(i, beyond) : beyond;
    std::size_t rowBest = current[low - 1];
    for (std::size_t j = low; j <= high; ++j) {
      const std::size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution, beyond});
      rowBest = std::min(rowBest, current[j]);
    }
    current[high + 1] = beyond;
    if (rowBest >= beyond) {
      return beyond;
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

// How many edits a name of this length may be from the query: one in a short name, two in a
// longer, three in a long one.
std::size_t editBound(std::size_t length) {
  return length <= 4 ? 1 : length <= 10 ? 2 : 3;
}

}  // namespace

std::optional<PlaceQuery> parsePlaceQuery(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t comma = text.find(',', at);
    parts.push_back(
        trimmed(text.substr(at, comma == std::string_view::npos ? text.npos : comma - at)));
    if (comma == std::string_view::npos) {
      break;
    }
    at = comma + 1;
  }
  if (parts.size() > kMaxParts || parts.front().empty() ||
      std::any_of(parts.begin(), parts.end(), [](std::string_view p) { return p.empty(); })) {
    return std::nullopt;
  }
  PlaceQuery query;
  query.city = parts[0];
  if (parts.size() == 2) {
    query.country = parts[1];
    query.regionOrCountry = true;
  } else if (parts.size() == 3) {
    query.region = parts[1];
    query.country = parts[2];
  }
  return query;
}

PlaceSearch findPlaces(const Gazetteer& gazetteer, const PlaceQuery& query) {
  PlaceSearch search;
  const std::vector<Place> named = placesNamed(gazetteer, foldName(query.city, gazetteer.fold));
  const auto inCountry = [&](const Place& place) {
    const Region& region = gazetteer.regions[place.region];
    return query.country.empty() ||
           countryMatches(gazetteer, gazetteer.countries[region.country], query.country);
  };
  const auto inRegion = [&](const Place& place) {
    return query.region.empty() ||
           regionMatches(gazetteer, gazetteer.regions[place.region], query.region);
  };
  if (query.regionOrCountry) {
    search.candidates = filtered(named, inCountry);
    if (search.candidates.empty()) {
      search.candidates = filtered(named, [&](const Place& place) {
        return regionMatches(gazetteer, gazetteer.regions[place.region], query.country);
      });
    }
  } else {
    search.candidates =
        filtered(named, [&](const Place& place) { return inCountry(place) && inRegion(place); });
  }
  largestFirst(search.candidates);
  if (!search.candidates.empty()) {
    return search;
  }
  constexpr std::size_t kSuggestions = 5;
  if (!named.empty()) {
    std::vector<Place> elsewhere = named;
    largestFirst(elsewhere);
    for (std::size_t i = 0; i < elsewhere.size() && i < kSuggestions; ++i) {
      search.nearest.push_back(placeLabel(gazetteer, elsewhere[i]));
    }
    search.nameKnown = true;
    return search;
  }
  search.nearest = nearestNames(gazetteer, query.city, kSuggestions);
  return search;
}

std::string placeLabel(const Gazetteer& gazetteer, const Place& place) {
  const Region& region = gazetteer.regions[place.region];
  std::string label = place.name;
  if (!regionLabel(region).empty()) {
    label += ", " + std::string(regionLabel(region));
  }
  return label + ", " + gazetteer.countries[region.country].code;
}

std::vector<std::string> nearestNames(const Gazetteer& gazetteer, std::string_view name,
                                      std::size_t count) {
  const std::string folded = foldName(name, gazetteer.fold);
  if (folded.empty() || folded.size() > kLongestNear) {
    return {};
  }
  const std::size_t bound = editBound(folded.size());
  // Each folded name within the bound: its distance, and the largest place of that name seen.
  struct Near {
    std::size_t distance = 0;
    std::int64_t population = -1;  // -1: only other names of it seen so far
    std::string name;
  };
  std::map<std::string, Near> near;
  forEachName(gazetteer, [&](std::string_view each, std::int64_t population) {
    // Folding never lengthens a name.
    if (each.size() + bound < folded.size()) {
      return;
    }
    std::string key = foldName(each, gazetteer.fold);
    const std::size_t distance = boundedDistance(folded, key, bound);
    if (distance > bound || distance == 0) {
      return;
    }
    Near& entry = near[std::move(key)];
    entry.distance = distance;
    if (population > entry.population) {
      entry.population = population;
      entry.name = each;
    }
  });
  std::vector<Near> ranked;
  for (auto& [key, entry] : near) {
    if (entry.population < 0) {
      // An other name alone: its places say which name to show.
      std::vector<Place> places = placesNamed(gazetteer, key);
      largestFirst(places);
      if (places.empty()) {
        continue;
      }
      entry.population = places.front().population;
      entry.name = places.front().name;
    }
    ranked.push_back(std::move(entry));
  }
  std::sort(ranked.begin(), ranked.end(), [](const Near& a, const Near& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.population > b.population;
  });
  std::vector<std::string> names;
  for (const Near& each : ranked) {
    if (names.size() == count) {
      break;
    }
    if (std::find(names.begin(), names.end(), each.name) == names.end()) {
      names.push_back(each.name);
    }
  }
  return names;
}

}  // namespace heliotab::places
