// Finding a place by the name a person types: "City", "City, Country" or "City, Region,
// Country", matched without case or accents, the largest place first; and when nothing matches,
// the nearest spellings of the name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "places/gazetteer.hpp"

namespace heliotab::places {

// A query split at its commas, each part trimmed. Two parts name a country, or else a region.
struct PlaceQuery {
  std::string city;
  std::string region;            // empty: any
  std::string country;           // empty: any
  bool regionOrCountry = false;  // two parts: the second in `country`, tried as a region too
};

// The parts of `text`; none for an empty name or more than three parts.
std::optional<PlaceQuery> parsePlaceQuery(std::string_view text);

struct PlaceSearch {
  std::vector<Place> candidates;     // largest population first
  std::vector<std::string> nearest;  // with no candidate: names near it, or labels of the
                                     // places of that name elsewhere
  bool nameKnown = false;            // with no candidate: the city's name matched elsewhere
};

PlaceSearch findPlaces(const Gazetteer& gazetteer, const PlaceQuery& query);

// "Portland, OR, US": the place's name, its region as people write it, its country's code.
std::string placeLabel(const Gazetteer& gazetteer, const Place& place);

// The names of the file within a few edits of `name` after folding, nearest first and, at the
// same distance, the name of the larger place first; at most `count`.
std::vector<std::string> nearestNames(const Gazetteer& gazetteer, std::string_view name,
                                      std::size_t count);

}  // namespace heliotab::places
