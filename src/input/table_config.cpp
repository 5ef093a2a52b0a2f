// Reading table.conf line by line: blank lines and comments pass, every other line is one
// known key and a value, each key at most once, and a place either by name or by both
// coordinates. The first fault ends the reading with its line.
#include "input/table_config.hpp"

#include <algorithm>
#include <array>

#include "input/table_options.hpp"

namespace heliotab::input {
namespace {

constexpr std::array<std::string_view, 4> kKeys = {"place", "latitude", "longitude", "tz"};

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && blank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// A fault of one line, "PATH:LINE: what".
struct ConfigError {
  std::string text;
};

[[noreturn]] void failAt(std::string_view path, int line, const std::string& what) {
  throw ConfigError{std::string(path) + ":" + std::to_string(line) + ": " + what};
}

const ConfigEntry* findKey(const std::vector<ConfigEntry>& entries, std::string_view key) {
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const ConfigEntry& e) { return e.key == key; });
  return found == entries.end() ? nullptr : &*found;
}

ConfigEntry readLine(std::string_view text, std::string_view path, int line) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    failAt(path, line, "expected key = value, got '" + quotedText(text) + "'");
  }
  const std::string_view key = trimmed(text.substr(0, equals));
  const std::string_view value = trimmed(text.substr(equals + 1));
  if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
    failAt(path, line,
           "expected a key place, latitude, longitude or tz, got '" + quotedText(key) + "'");
  }
  if (value.empty()) {
    failAt(path, line, std::string(key) + ": expected a value after =");
  }
  return {std::string(key), std::string(value), line};
}

// A place by name or by both coordinates, never both ways.
void checkPlace(const std::vector<ConfigEntry>& entries, std::string_view path) {
  const ConfigEntry* place = findKey(entries, "place");
  const ConfigEntry* lat = findKey(entries, "latitude");
  const ConfigEntry* lon = findKey(entries, "longitude");
  if (place != nullptr && (lat != nullptr || lon != nullptr)) {
    const ConfigEntry& later = *(lat != nullptr ? lat : lon);
    failAt(path, std::max(place->line, later.line),
           later.key + ": expected either place or latitude and longitude, got both");
  }
  if ((lat == nullptr) != (lon == nullptr)) {
    const ConfigEntry& alone = *(lat != nullptr ? lat : lon);
    failAt(path, alone.line,
           alone.key + ": expected " + (lat != nullptr ? "longitude" : "latitude") + " with it");
  }
}

}  // namespace

TableConfigResult parseTableConfig(std::string_view text, std::string_view path) {
  TableConfigResult result;
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);  // a byte-order mark, as Windows editors write one
  }
  std::vector<ConfigEntry> entries;
  try {
    int line = 0;
    for (std::size_t at = 0; at < text.size();) {
      ++line;
      const std::size_t end = std::min(text.find('\n', at), text.size());
      std::string_view content = text.substr(at, end - at);
      at = end + 1;
      content = trimmed(content.substr(0, content.find('#')));
      if (content.empty()) {
        continue;
      }
      ConfigEntry entry = readLine(content, path, line);
      if (const ConfigEntry* earlier = findKey(entries, entry.key)) {
        failAt(path, line,
               entry.key + ": given twice (first on line " + std::to_string(earlier->line) + ")");
      }
      entries.push_back(std::move(entry));
    }
    checkPlace(entries, path);
  } catch (const ConfigError& error) {
    result.error = error.text;
    return result;
  }
  result.entries = std::move(entries);
  return result;
}

std::string optionOfKey(std::string_view key) {
  return key == "latitude" ? "--lat" : key == "longitude" ? "--lon" : "--" + std::string(key);
}

std::optional<std::string> tableConfigPath(std::optional<std::string_view> xdgConfigHome,
                                           std::optional<std::string_view> home,
                                           std::optional<std::string_view> appData, bool windows) {
  if (windows) {
    if (!appData || appData->empty()) {
      return std::nullopt;
    }
    return std::string(*appData) + "\\heliotab\\table.conf";
  }
  if (xdgConfigHome && xdgConfigHome->starts_with('/')) {
    return std::string(*xdgConfigHome) + "/heliotab/table.conf";
  }
  if (home && !home->empty()) {
    return std::string(*home) + "/.config/heliotab/table.conf";
  }
  return std::nullopt;
}

}  // namespace heliotab::input
