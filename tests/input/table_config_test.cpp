// The configuration file's form: its good lines, and each bad one named by file and line.
#include <gtest/gtest.h>

#include <string>

#include "input/table_config.hpp"

namespace heliotab::input {
namespace {

TEST(TableConfig, KeysValuesCommentsAndBlankLines) {
  const TableConfigResult result = parseTableConfig(
      "\xEF\xBB\xBF# my place\r\n\r\n  place = Portland, OR, US   # "
      "home\r\ntz=America/Los_Angeles\n",
      "table.conf");
  ASSERT_TRUE(result.entries) << result.error;
  ASSERT_EQ(result.entries->size(), 2u);
  EXPECT_EQ((*result.entries)[0].key, "place");
  EXPECT_EQ((*result.entries)[0].value, "Portland, OR, US");
  EXPECT_EQ((*result.entries)[0].line, 3);
  EXPECT_EQ((*result.entries)[1].key, "tz");
  EXPECT_EQ((*result.entries)[1].value, "America/Los_Angeles");
  EXPECT_EQ((*result.entries)[1].line, 4);

  const TableConfigResult coordinates =
      parseTableConfig("latitude = 51.5\nlongitude = -0.13", "table.conf");
  ASSERT_TRUE(coordinates.entries) << coordinates.error;
  EXPECT_EQ(coordinates.entries->size(), 2u);
  EXPECT_TRUE(parseTableConfig("", "table.conf").entries);
  EXPECT_EQ(optionOfKey("latitude"), "--lat");
  EXPECT_EQ(optionOfKey("longitude"), "--lon");
  EXPECT_EQ(optionOfKey("place"), "--place");
  EXPECT_EQ(optionOfKey("tz"), "--tz");
}

TEST(TableConfig, ABadLineIsNamedByFileAndLine) {
  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {
      {"place Portland", "/c/table.conf:1: expected key = value, got 'place Portland'"},
      {"\n\ncolour = red",
       "/c/table.conf:3: expected a key place, latitude, longitude or tz, got 'colour'"},
      {"Place = Paris",
       "/c/table.conf:1: expected a key place, latitude, longitude or tz, got 'Place'"},
      {"place =   # none", "/c/table.conf:1: place: expected a value after ="},
      {"place = A\n# again\nplace = B", "/c/table.conf:3: place: given twice (first on line 1)"},
      {"place = A\nlatitude = 1\nlongitude = 2",
       "/c/table.conf:2: latitude: expected either place or latitude and longitude, got both"},
      {"latitude = 1\ntz = UTC", "/c/table.conf:1: latitude: expected longitude with it"},
      {"tz = UTC\nlongitude = 1", "/c/table.conf:2: longitude: expected latitude with it"},
      {"\x1b[2J = 1",
       "/c/table.conf:1: expected a key place, latitude, longitude or tz, got '\\x1b[2J'"},
  };
  for (const auto& c : cases) {
    const TableConfigResult result = parseTableConfig(c.text, "/c/table.conf");
    EXPECT_FALSE(result.entries) << c.text;
    EXPECT_EQ(result.error, c.error) << c.text;
  }
}

TEST(TableConfig, TheFileIsLookedForWhereTheSystemKeepsSettings) {
  EXPECT_EQ(tableConfigPath("/x/config", "/home/u", std::nullopt, false),
            "/x/config/heliotab/table.conf");
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  EXPECT_EQ(tableConfigPath("config", "/home/u", std::nullopt, false),
            "/home/u/.config/heliotab/table.conf");
  EXPECT_EQ(tableConfigPath(std::nullopt, "/home/u", std::nullopt, false),
            "/home/u/.config/heliotab/table.conf");
  EXPECT_EQ(tableConfigPath(std::nullopt, std::nullopt, std::nullopt, false), std::nullopt);
  EXPECT_EQ(tableConfigPath("/x", "/home/u", "C:\\Users\\u\\AppData\\Roaming", true),
            "C:\\Users\\u\\AppData\\Roaming\\heliotab\\table.conf");
  EXPECT_EQ(tableConfigPath("/x", "/home/u", std::nullopt, true), std::nullopt);
}

}  // namespace
}  // namespace heliotab::input
