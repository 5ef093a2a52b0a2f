// The configuration file's defaults as option words: which the command line leaves open, and
// each value read as its option reads it, a bad one told with the file and its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/table_place.hpp"

namespace heliotab::control {
namespace {

// Merges a small configuration text with a command line and checks the words that come out, or the
// error in their place. The format names and the zone check are handed in from here, so the tests
// need no real zone database, and the path serves as the prefix of the messages.
const std::vector<std::string_view> kFormats = {"text", "json"};

// An empty text accepts the zone; any other text becomes what the message says was expected.
std::string zoneError(std::string_view name) {
  return name == "Mars/Base" ? "a zone of the time-zone database" : "";
}

// The words are taken by value so that the program's name can be put in front, where the expected
// lists have it too.
ConfiguredWords configured(std::string_view text, std::vector<std::string_view> words) {
  words.insert(words.begin(), "heliotab-table");
  return configuredWords(text, "/c/table.conf", words, kFormats, zoneError);
}

TEST(TablePlace, TheFilesDefaultsStandBeforeTheCommandLineWhereItLeavesThemOpen) {
  // Giving --lat or --lon, even one alone, drops the file's place, and --model 1987 drops its time
  // zone but keeps the place.
  const std::string_view file = "place = Portland, ME, US\ntz = America/New_York\n";
  const struct {
    std::vector<std::string_view> command;
    std::vector<std::string> words;
    bool placeFromFile;
  } cases[] = {
      {{"--events"},
       {"heliotab-table", "--place", "Portland, ME, US", "--tz", "America/New_York", "--events"},
       true},
      {{"--lat", "1", "--lon", "2"},
       {"heliotab-table", "--tz", "America/New_York", "--lat", "1", "--lon", "2"},
       false},
      {{"--place=Paris", "--tz=UTC"}, {"heliotab-table", "--place=Paris", "--tz=UTC"}, false},
      {{"--model", "1987"},
       {"heliotab-table", "--place", "Portland, ME, US", "--model", "1987"},
       true},
      {{"--model=1987", "--lon=3"}, {"heliotab-table", "--model=1987", "--lon=3"}, false},
  };
  for (const auto& c : cases) {
    const ConfiguredWords result = configured(file, c.command);
    EXPECT_EQ(result.error, "") << c.command.front();
    // Comparing whole lists also fixes the order: program name, file defaults, then the command
    // line's own words.
    EXPECT_EQ(result.words, c.words) << c.command.front();
    EXPECT_EQ(result.placeFromFile, c.placeFromFile) << c.command.front();
  }
}

TEST(TablePlace, ABadValueIsToldWithTheFileAndItsLine) {
  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {
      {"# home\nlatitude = 91\nlongitude = 0",
       "/c/table.conf:2: latitude: expected degrees from -90 to 90, got '91'"},
      {"latitude = 1\nlongitude = 75X",
       "/c/table.conf:2: longitude: expected degrees from -180 to 180, got '75X'"},
      {"tz = Mars/Base",
       "/c/table.conf:1: tz: expected a zone of the time-zone database, got "
       "'Mars/Base'"},
      {"place = --lat", "/c/table.conf:1: place: expected a value after it"},
      {"place Paris", "/c/table.conf:1: expected key = value, got 'place Paris'"},
  };
  // --events sets neither place nor zone, so the file's values are still needed and get read.
  for (const auto& c : cases) {
    const ConfiguredWords result = configured(c.text, {"--events"});
    EXPECT_EQ(result.error, c.error) << c.text;
    EXPECT_TRUE(result.words.empty()) << c.text;
  }
  // A bad value that the command line overrides is never read.
  EXPECT_EQ(configured("latitude = 91\nlongitude = 0", {"--place", "Paris"}).error, "");
}

}  // namespace
}  // namespace heliotab::control
