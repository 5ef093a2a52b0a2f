// Fuzzes places by name and the configuration file. The first byte chooses what the rest is:
// - 'p': a --place name, resolved against the committed gazetteer: an error is one line
//   without control bytes; a place found lies within the coordinates' bounds, has a label and a
//   zone, and is the first of the candidates --places lists;
// - 'l': a --places name: every line of the list has the seven fields, largest first;
// - 'c': the text of table.conf: an error names the file and a line the text has, in one
//   line; entries have known keys, each once, and values without blanks at their
//   ends, '#' or line feeds;
// - anything else: bytes after the file's magic, read as a gazetteer: reading and a lookup
//   end, with an error or with what they could read, and never read outside the bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "control/table_place.hpp"
#include "input/table_config.hpp"
#include "input/table_options.hpp"
#include "places/gazetteer.hpp"
#include "places/place_search.hpp"
#include "places/places_file.hpp"

namespace {

using namespace heliotab;

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// One line with no control byte: the query is quoted in ASCII, the names of the gazetteer are
// UTF-8 as GeoNames writes them.
void requireOneLine(const std::string& text) {
  require(!text.empty());
  for (char c : text) {
    require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
  }
}

const places::Gazetteer& committed() {
  static const places::Gazetteer gazetteer = [] {
    places::LoadedGazetteer loaded = places::loadGazetteer({HELIOTAB_PLACES_DATA});
    require(loaded.gazetteer.has_value());
    return std::move(*loaded.gazetteer);
  }();
  return gazetteer;
}

void fuzzPlace(std::string_view name) {
  const std::vector<std::string_view> words = {"heliotab-table", "--place", name};
  input::TableOptionsResult parsed = input::parseTableOptions(words, {"text"});
  if (!parsed.options) {
    requireOneLine(parsed.error);
    return;
  }
  input::TableOptions& options = *parsed.options;
  const std::string error = control::resolvePlace(options, committed());
  if (!error.empty()) {
    requireOneLine(error);
    return;
  }
  require(options.place.latitude >= -90 && options.place.latitude <= 90);
  require(options.place.longitude >= -180 && options.place.longitude <= 180);
  require(!options.place.name.empty() && !options.placeZone.empty());
  const places::PlaceSearch search =
      places::findPlaces(committed(), *places::parsePlaceQuery(name));
  require(!search.candidates.empty());
  require(places::placeLabel(committed(), search.candidates.front()) == options.place.name);
}

void fuzzPlaces(std::string_view name) {
  const std::optional<places::PlaceQuery> query = places::parsePlaceQuery(name);
  if (!query) {
    return;
  }
  const places::PlaceSearch search = places::findPlaces(committed(), *query);
  if (search.candidates.empty()) {
    requireOneLine(control::notFoundText("--places", name, search));
    return;
  }
  const std::string list = control::placesListText(committed(), search.candidates);
  std::size_t lines = 0;
  long long previous = -1;
  for (std::size_t at = 0; at < list.size(); ++lines) {
    const std::size_t end = list.find('\n', at);
    require(end != std::string::npos);
    const std::string_view line = std::string_view(list).substr(at, end - at);
    require(std::count(line.begin(), line.end(), '\t') == 6);
    if (lines > 0) {
      const long long population = std::stoll(std::string(line.substr(line.rfind('\t') + 1)));
      require(previous < 0 || population <= previous);
      previous = population;
    }
    at = end + 1;
  }
  require(lines == search.candidates.size() + 1);
}

void fuzzConfig(std::string_view text) {
  const input::TableConfigResult result = input::parseTableConfig(text, "/c/table.conf");
  if (!result.entries) {
    require(result.error.starts_with("/c/table.conf:"));
    requireOneLine(result.error);
    const int line = std::atoi(result.error.c_str() + std::string_view("/c/table.conf:").size());
    require(line >= 1 && line <= std::count(text.begin(), text.end(), '\n') + 1);
    return;
  }
  std::set<std::string> keys;
  for (const input::ConfigEntry& entry : *result.entries) {
    require(keys.insert(entry.key).second);
    require(entry.key == "place" || entry.key == "latitude" || entry.key == "longitude" ||
            entry.key == "tz");
    require(!entry.value.empty() && entry.value.front() != ' ' && entry.value.back() != ' ');
    require(entry.value.find_first_of("#\n") == std::string::npos);
  }
  require(keys.count("place") == 0 ||
          (keys.count("latitude") == 0 && keys.count("longitude") == 0));
  require(keys.count("latitude") == keys.count("longitude"));
}

void fuzzFile(std::string_view bytes) {
  const places::GazetteerResult result =
      places::readGazetteer(places::memoryReader("HTPLACES1\n" + std::string(bytes)));
  if (!result.gazetteer) {
    require(!result.error.empty());
    return;
  }
  for (std::string_view name : {"London", "a", "Zürich"}) {
    places::placesNamed(*result.gazetteer, places::foldName(name, result.gazetteer->fold));
  }
  places::nearestNames(*result.gazetteer, "Lndon", 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0]) {
    case 'p':
      fuzzPlace(rest);
      break;
    case 'l':
      fuzzPlaces(rest);
      break;
    case 'c':
      fuzzConfig(rest);
      break;
    default:
      fuzzFile(rest);
  }
  return 0;
}
