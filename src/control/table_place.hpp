// The place of a table run when it is named: --place and --places looked up in the gazetteer,
// and the default place and zone of the configuration file, which the command line overrides.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/table_config.hpp"
#include "input/table_options.hpp"
#include "places/gazetteer.hpp"
#include "places/place_search.hpp"

namespace heliotab::control {

// The configuration's entries that the command line leaves open, as option words to stand
// before the command line's: place, latitude and longitude unless it names a place or gives
// --lat or --lon; tz unless it gives --tz or --model 1987 (whose default is the page's clock).
std::vector<const input::ConfigEntry*> configuredEntries(
    const std::vector<input::ConfigEntry>& entries, const std::vector<std::string_view>& words);

// The option words of a run with the defaults of the configuration file's `text` before the
// command line's, each value read alone as its option reads it (and a zone's name by
// `zoneError`, which says what it expects or nothing), so that a bad one is told with the
// file's `path` and its line.
struct ConfiguredWords {
  std::vector<std::string> words;
  bool placeFromFile = false;  // the file gave the place
  std::string error;           // "PATH:2: latitude: expected ..." when there are no words
};

ConfiguredWords configuredWords(std::string_view text, std::string_view path,
                                const std::vector<std::string_view>& words,
                                const std::vector<std::string_view>& formats,
                                const std::function<std::string(std::string_view zone)>& zoneError);

// Whether `words` (after the program's name) give the option `name`, alone or as name=value.
bool givesOption(const std::vector<std::string_view>& words, std::string_view name);

// Sets the place of `options` from the gazetteer's largest match of --place: latitude,
// longitude, label, elevation and placeZone. Returns the error line when none matches.
std::string resolvePlace(input::TableOptions& options, const places::Gazetteer& gazetteer);

// The line for a query that is not City, "City, Country" or "City, Region, Country".
std::string queryFormError(std::string_view option, std::string_view query);

// The line for a query that found no place: "--place: no place named 'Lndon'; nearest
// spellings: London, Landon".
std::string notFoundText(std::string_view option, std::string_view query,
                         const places::PlaceSearch& search);

// --places: a header line, then one tsv line a candidate (name, region, country, latitude,
// longitude, zone, population), largest first.
std::string placesListText(const places::Gazetteer& gazetteer,
                           const std::vector<places::Place>& candidates);

}  // namespace heliotab::control
