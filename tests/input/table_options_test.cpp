// The table command's options as one table of good and bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/table_options.hpp"

namespace heliotab::input {
namespace {

const std::vector<std::string_view> kFormats = {"text", "tsv", "csv", "json"};

TableOptionsResult parse(std::vector<std::string_view> extra, bool withPlace = true) {
  std::vector<std::string_view> words = {"heliotab-table"};
  if (withPlace) {
    words.insert(words.end(), {"--date", "1987-06-21", "--lat", "40", "--lon", "-75"});
  }
  words.insert(words.end(), extra.begin(), extra.end());
  return parseTableOptions(words, kFormats);
}

TEST(TableOptions, DefaultsAndTheDecimalPlace) {
  const auto result = parse({});
  ASSERT_TRUE(result.options) << result.error;
  const TableOptions& o = *result.options;
  EXPECT_EQ(o.date, (calendar::CivilDate{1987, 6, 21}));
  EXPECT_FALSE(o.place.dms);
  EXPECT_EQ(o.place.latitude, 40.0);
  EXPECT_EQ(o.place.longitude, -75.0);
  EXPECT_EQ(o.days, 1);
  EXPECT_EQ(o.fromMinutes, 0);
  EXPECT_EQ(o.toMinutes, 24 * 60);
  EXPECT_EQ(o.stepMinutes, 15);
  EXPECT_EQ(o.format, "text");
}

TEST(TableOptions, GoodValues) {
  struct Case {
    std::vector<std::string_view> words;
    double latitude, longitude;  // decimal, or DD.MMSS with --dms
    bool dms;
  };
  const Case cases[] = {
      {{"--date", "2000-01-01", "--lat", "40.5N", "--lon", "75W"}, 40.5, -75, false},
      {{"--date", "2000-01-01", "--lat", "33.25s", "--lon", "151.2e"}, -33.25, 151.2, false},
      {{"--date", "2000-01-01", "--lat", "-89.999", "--lon", "180"}, -89.999, 180, false},
      {{"--date", "2000-01-01", "--lat", "+0", "--lon", "-180"}, 0, -180, false},
      {{"--date=2000-01-01", "--lat=.5", "--lon=5."}, 0.5, 5, false},
      {{"--dms", "--date", "2000-01-01", "--lat", "40.0000", "--lon", "75.0000W"}, 40, -75, true},
      {{"--date", "2000-01-01", "--lat", "37.2530S", "--lon", "-122.1234", "--dms"},
       -37.2530f,
       -122.1234f,
       true},
      {{"--dms", "--date", "2000-01-01", "--lat", "89.99999", "--lon", "179.99999"},
       89.99999f,
       179.99999f,
       true},
      {{"--dms", "--date", "2000-01-01", "--lat", "-89.99999", "--lon", "179.9999W"},
       -89.99999f,
       -179.9999f,
       true},
  };
  for (const Case& c : cases) {
    const auto result = parse(c.words, false);
    ASSERT_TRUE(result.options) << c.words[1] << " " << result.error;
    const TablePlace& place = result.options->place;
    EXPECT_EQ(place.dms, c.dms);
    if (c.dms) {
      // Held as binary32, exactly as the switches hold it.
      EXPECT_EQ(place.latitudeDms, static_cast<float>(c.latitude)) << c.words[3];
      EXPECT_EQ(place.longitudeDms, static_cast<float>(c.longitude)) << c.words[5];
    } else {
      EXPECT_EQ(place.latitude, c.latitude) << c.words[3];
      EXPECT_EQ(place.longitude, c.longitude) << c.words[5];
    }
  }
}

TEST(TableOptions, DatesRangesAndFormats) {
  struct Case {
    std::vector<std::string_view> words;
    calendar::CivilDate date;
    int days, from, to, step;
    const char* format;
  };
  const Case cases[] = {
      {{"--date", "1901-01-01"}, {1901, 1, 1}, 1, 0, 1440, 15, "text"},
      {{"--date", "2099-12-31"}, {2099, 12, 31}, 1, 0, 1440, 15, "text"},
      {{"--date", "2000-02-29"}, {2000, 2, 29}, 1, 0, 1440, 15, "text"},
      {{"--date", "1996-02-29", "--days", "36600"}, {1996, 2, 29}, 36600, 0, 1440, 15, "text"},
      {{"--date", "1987-01-01", "--days", "365", "--format", "tsv"},
       {1987, 1, 1},
       365,
       0,
       1440,
       15,
       "tsv"},
      {{"--date", "1987-01-01", "--from", "6:05", "--to", "18:00", "--step", "1"},
       {1987, 1, 1},
       1,
       365,
       1080,
       1,
       "text"},
      {{"--date", "1987-01-01", "--from", "24:00", "--step", "720", "--format", "json"},
       {1987, 1, 1},
       1,
       1440,
       1440,
       720,
       "json"},
      {{"--date", "1987-01-01", "--from", "12:00", "--to", "12:00", "--format=csv"},
       {1987, 1, 1},
       1,
       720,
       720,
       15,
       "csv"},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> words = c.words;
    words.insert(words.end(), {"--lat", "1", "--lon", "1"});
    const auto result = parse(words, false);
    ASSERT_TRUE(result.options) << c.words[1] << " " << result.error;
    const TableOptions& o = *result.options;
    EXPECT_EQ(o.date, c.date) << c.words[1];
    EXPECT_EQ(o.days, c.days) << c.words[1];
    EXPECT_EQ(o.fromMinutes, c.from) << c.words[1];
    EXPECT_EQ(o.toMinutes, c.to) << c.words[1];
    EXPECT_EQ(o.stepMinutes, c.step) << c.words[1];
    EXPECT_EQ(o.format, c.format) << c.words[1];
  }
}

TEST(TableOptions, BadValuesNameTheOptionAndWhatWasExpected) {
  struct Case {
    std::vector<std::string_view> words;
    bool withPlace;
    const char* error;
  };
  const Case cases[] = {
      {{"--lat", "91"}, false, "--lat: expected degrees from -90 to 90, got '91'"},
      {{"--lat", "90"}, false, "--lat: expected degrees from -90 to 90, got '90'"},
      {{"--lat", "-90"}, false, "--lat: expected degrees from -90 to 90, got '-90'"},
      {{"--lat", "-40N"}, false, "--lat: expected degrees from -90 to 90, got '-40N'"},
      {{"--lat", "40E"}, false, "--lat: expected degrees from -90 to 90, got '40E'"},
      {{"--lat", "4O"}, false, "--lat: expected degrees from -90 to 90, got '4O'"},
      {{"--lat", ""}, false, "--lat: expected degrees from -90 to 90, got ''"},
      {{"--lat", "1e1"}, false, "--lat: expected degrees from -90 to 90, got '1e1'"},
      {{"--lon", "180.001"}, false, "--lon: expected degrees from -180 to 180, got '180.001'"},
      {{"--lon", "75N"}, false, "--lon: expected degrees from -180 to 180, got '75N'"},
      // 89.999999 is 90 once held as binary32, as at the latitude question.
      {{"--dms", "--lat", "89.999999"},
       false,
       "--lat: expected DD.MMSS from -89.999999 to 89.999999 (or with N or S), got '89.999999'"},
      {{"--dms", "--lon", "179.99991W"},
       false,
       "--lon: expected DDD.MMSS from -179.9999 to 179.999999 (or with E or W), got "
       "'179.99991W'"},
      {{"--date", "1900-12-31"},
       false,
       "--date: expected a date YYYY-MM-DD from 1901-01-01 to 2099-12-31, got '1900-12-31'"},
      {{"--date", "2100-01-01"},
       false,
       "--date: expected a date YYYY-MM-DD from 1901-01-01 to 2099-12-31, got '2100-01-01'"},
      {{"--date", "1997-02-29"},
       false,
       "--date: expected a date YYYY-MM-DD from 1901-01-01 to 2099-12-31, got '1997-02-29'"},
      {{"--date", "1987-6-21"},
       false,
       "--date: expected a date YYYY-MM-DD from 1901-01-01 to 2099-12-31, got '1987-6-21'"},
      {{"--days", "0"}, true, "--days: expected a number of days from 1 to 36600, got '0'"},
      {{"--days", "36601"}, true, "--days: expected a number of days from 1 to 36600, got '36601'"},
      {{"--days", "1.5"}, true, "--days: expected a number of days from 1 to 36600, got '1.5'"},
      {{"--from", "24:01"},
       true,
       "--from: expected a zone time HH:MM from 00:00 to 24:00, got '24:01'"},
      {{"--from", "12:60"},
       true,
       "--from: expected a zone time HH:MM from 00:00 to 24:00, got '12:60'"},
      {{"--to", "1200"}, true, "--to: expected a zone time HH:MM from 00:00 to 24:00, got '1200'"},
      {{"--from", "13:00", "--to", "12:00"}, true, "--to: expected --from no later than --to"},
      {{"--step", "0"}, true, "--step: expected minutes from 1 to 720, got '0'"},
      {{"--step", "721"}, true, "--step: expected minutes from 1 to 720, got '721'"},
      {{"--format", "xml"}, true, "--format: expected one of text, tsv, csv or json, got 'xml'"},
      {{"--lat"}, false, "--lat: expected a value after it"},
      {{"--colour"}, true, "--colour: unknown option (see --help)"},
      {{"1987-06-21"}, true, "1987-06-21: unknown option (see --help)"},
      {{"--step", "5", "--step", "5"}, true, "--step: given twice"},
      {{"--dms", "--dms"}, true, "--dms: given twice"},
      {{}, false, "--date: expected a date YYYY-MM-DD, none given"},
      {{"--date", "1987-06-21", "--lon", "1"}, false, "--lat: expected the latitude, none given"},
      {{"--date", "1987-06-21", "--lat", "1"}, false, "--lon: expected the longitude, none given"},
      {{"--date", "2099-12-01", "--days", "32", "--lat", "1", "--lon", "1"},
       false,
       "--days: expected the last date no later than 2099-12-31, got '32' from 2099-12-01"},
  };
  for (const Case& c : cases) {
    const auto result = parse(c.words, c.withPlace);
    EXPECT_FALSE(result.options) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(TableOptions, HelpAndVersionAnswerWhateverElseIsGiven) {
  EXPECT_TRUE(parse({"--help"}, false).options->help);
  EXPECT_TRUE(parse({"--lat", "91", "--version"}, false).options->version);
}

}  // namespace
}  // namespace heliotab::input
