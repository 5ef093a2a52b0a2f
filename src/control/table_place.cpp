// Reading the place's name into the options: the gazetteer's answer becomes the coordinates,
// the zone and the label the header shows; the configuration's defaults become option words
// before the command line's, so that one reader checks both.
#include "control/table_place.hpp"

#include <algorithm>

#include "suns/model_choice.hpp"
#include "text/format.hpp"

namespace heliotab::control {
namespace {

constexpr std::string_view kQueryForms =
    "a place City, \"City, Country\" or \"City, Region, Country\"";

std::string joined(const std::vector<std::string>& texts, std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    text += (i == 0 ? "" : std::string(separator)) + texts[i];
  }
  return text;
}

std::string tsvCell(std::string_view text) {
  std::string cell(text);
  std::replace(cell.begin(), cell.end(), '\t', ' ');
  return cell;
}

// The model the words name with --model, where they name one.
std::optional<suns::ModelKind> modelOf(const std::vector<std::string_view>& words) {
  constexpr std::string_view kOption = "--model";
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i].starts_with(kOption) && words[i].size() > kOption.size() &&
        words[i][kOption.size()] == '=') {
      return suns::findModel(words[i].substr(kOption.size() + 1));
    }
    if (words[i] == kOption && i + 1 < words.size()) {
      return suns::findModel(words[i + 1]);
    }
  }
  return std::nullopt;
}

}  // namespace

bool givesOption(const std::vector<std::string_view>& words, std::string_view name) {
  return std::any_of(words.begin() + (words.empty() ? 0 : 1), words.end(), [&](std::string_view w) {
    return w == name || (w.starts_with(name) && w.size() > name.size() && w[name.size()] == '=');
  });
}

std::vector<const input::ConfigEntry*> configuredEntries(
    const std::vector<input::ConfigEntry>& entries, const std::vector<std::string_view>& words) {
  const bool placeGiven =
      givesOption(words, "--place") || givesOption(words, "--lat") || givesOption(words, "--lon");
  // A model with a clock of its own (the 1987 sun's page) keeps it, as without the file.
  const std::optional<suns::ModelKind> model = modelOf(words);
  const bool ownZone =
      model && suns::makeModel(*model, {})->info().defaultZone != almanac::ModelInfo{}.defaultZone;
  const bool zoneGiven = givesOption(words, "--tz") || ownZone;
  std::vector<const input::ConfigEntry*> open;
  for (const input::ConfigEntry& entry : entries) {
    if (entry.key == "tz" ? !zoneGiven : !placeGiven) {
      open.push_back(&entry);
    }
  }
  return open;
}

ConfiguredWords configuredWords(
    std::string_view text, std::string_view path, const std::vector<std::string_view>& words,
    const std::vector<std::string_view>& formats,
    const std::function<std::string(std::string_view zone)>& zoneError) {
  ConfiguredWords configured;
  const input::TableConfigResult config = input::parseTableConfig(text, path);
  if (!config.entries) {
    configured.error = config.error;
    return configured;
  }
  std::vector<std::string> before;
  for (const input::ConfigEntry* entry : configuredEntries(*config.entries, words)) {
    const std::string option = input::optionOfKey(entry->key);
    // The value alone, with stand-ins for the coordinates it does not give.
    std::vector<std::string_view> alone = {"heliotab-table", option, entry->value};
    if (entry->key == "longitude" || entry->key == "tz") {
      alone.insert(alone.end(), {"--lat", "0"});
    }
    if (entry->key == "latitude" || entry->key == "tz") {
      alone.insert(alone.end(), {"--lon", "0"});
    }
    const input::TableOptionsResult checked = input::parseTableOptions(alone, formats);
    std::string error = checked.options ? "" : checked.error;
    if (error.empty() && entry->key == "tz") {
      const std::string expected = zoneError(entry->value);
      error = expected.empty() ? ""
                               : option + ": expected " + expected + ", got '" +
                                     input::quotedText(entry->value) + "'";
    }
    if (!error.empty()) {
      configured.error = std::string(path) + ":" + std::to_string(entry->line) + ": " + entry->key +
                         error.substr(option.size());
      return configured;
    }
    before.insert(before.end(), {option, entry->value});
    configured.placeFromFile = configured.placeFromFile || entry->key != "tz";
  }
  configured.words.assign(words.begin(), words.end());
  configured.words.insert(configured.words.begin() + (words.empty() ? 0 : 1), before.begin(),
                          before.end());
  return configured;
}

std::string queryFormError(std::string_view option, std::string_view query) {
  return std::string(option) + ": expected " + std::string(kQueryForms) + ", got '" +
         input::quotedText(query) + "'";
}

std::string notFoundText(std::string_view option, std::string_view query,
                         const places::PlaceSearch& search) {
  std::string text = std::string(option) + ": no place named '" + input::quotedText(query) + "'";
  if (search.nameKnown) {
    return text + "; places of that name: " + joined(search.nearest, "; ");
  }
  if (search.nearest.empty()) {
    return text + ", nor any near spelling";
  }
  return text + "; nearest spellings: " + joined(search.nearest, ", ");
}

std::string resolvePlace(input::TableOptions& options, const places::Gazetteer& gazetteer) {
  const std::optional<places::PlaceQuery> query = places::parsePlaceQuery(options.placeQuery);
  if (!query) {
    return queryFormError("--place", options.placeQuery);
  }
  const places::PlaceSearch search = places::findPlaces(gazetteer, *query);
  if (search.candidates.empty()) {
    return notFoundText("--place", options.placeQuery, search);
  }
  const places::Place& place = search.candidates.front();
  options.place.dms = false;
  options.place.latitude = place.latitude;
  options.place.longitude = place.longitude;
  options.place.name = places::placeLabel(gazetteer, place);
  if (place.elevation) {
    options.place.elevation = *place.elevation;
  }
  options.placeZone = place.zone;
  return "";
}

std::string placesListText(const places::Gazetteer& gazetteer,
                           const std::vector<places::Place>& candidates) {
  std::string text = "name\tregion\tcountry\tlatitude\tlongitude\tzone\tpopulation\n";
  for (const places::Place& place : candidates) {
    const places::Region& region = gazetteer.regions[place.region];
    text += tsvCell(place.name) + '\t' + tsvCell(places::regionLabel(region)) + '\t' +
            gazetteer.countries[region.country].code + '\t' +
            text::formatText("%.4f\t%.4f", {place.latitude, place.longitude}) + '\t' + place.zone +
            '\t' + std::to_string(place.population) + '\n';
  }
  return text;
}

}  // namespace heliotab::control
