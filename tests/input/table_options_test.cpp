// The table command's options as one table of good and bad values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input/table_options.hpp"

namespace heliotab::input {
namespace {

using calendar::CivilDate;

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
  EXPECT_EQ(o.fromSeconds, 0);
  EXPECT_EQ(o.toSeconds, std::nullopt);
  EXPECT_EQ(o.model, suns::ModelKind::kModern);
  EXPECT_EQ(o.zone, "");
  EXPECT_FALSE(o.events);
  EXPECT_FALSE(o.settings.deltaTSeconds);
  EXPECT_EQ(o.stepMinutes, 15);
  EXPECT_EQ(o.format, present::FormatKind::kText);
}

TEST(TableOptions, ChoicesAreReadIntoTheirKinds) {
  const auto result = parse({"--model", "1987", "--chart", "year", "--projection", "polar"});
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_EQ(result.options->model, suns::ModelKind::k1987);
  EXPECT_EQ(result.options->chart, chart::ChartKind::kYear);
  EXPECT_EQ(result.options->projection, chart::Projection::kPolar);
  const auto defaults = parse({});
  ASSERT_TRUE(defaults.options) << defaults.error;
  EXPECT_EQ(defaults.options->chart, std::nullopt);
  EXPECT_EQ(defaults.options->projection, chart::Projection::kCylindrical);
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
      {{"--lat", "90", "--lon", "0"}, 90, 0, false},
      {{"--lat", "90S", "--lon", "0"}, -90, 0, false},
      {{"--date=2000-01-01", "--lat=.5", "--lon=5."}, 0.5, 5, false},
      {{"--dms", "--date", "2000-01-01", "--lat", "40.0000", "--lon", "75.0000W"}, 40, -75, true},
      {{"--date", "2000-01-01", "--lat", "37.2530S", "--lon", "-122.1234", "--dms"},
       -37.2530f,
       -122.1234f,
       true},
      {{"--dms", "--date", "2000-01-01", "--lat", "89.5999", "--lon", "179.5999"},
       89.5999f,
       179.5999f,
       true},
      {{"--dms", "--date", "2000-01-01", "--lat", "-89.5999", "--lon", "179.5999W"},
       -89.5999f,
       -179.5999f,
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
    std::optional<CivilDate> date;
    int days, from;
    std::optional<int> to;
    int step;
    const char* format;
  };
  const Case cases[] = {
      {{"--date", "1800-01-01"}, CivilDate{1800, 1, 1}, 1, 0, {}, 15, "text"},
      {{"--date", "2199-12-31"}, CivilDate{2199, 12, 31}, 1, 0, {}, 15, "text"},
      {{"--date", "2000-02-29"}, CivilDate{2000, 2, 29}, 1, 0, {}, 15, "text"},
      {{"--date", "today"}, std::nullopt, 1, 0, {}, 15, "text"},
      {{}, std::nullopt, 1, 0, {}, 15, "text"},
      {{"--date", "1996-02-29", "--days", "36600"},
       CivilDate{1996, 2, 29},
       36600,
       0,
       {},
       15,
       "text"},
      {{"--date", "1987-01-01", "--days", "365", "--format", "tsv"},
       CivilDate{1987, 1, 1},
       365,
       0,
       {},
       15,
       "tsv"},
      {{"--date", "1987-01-01", "--from", "6:05", "--to", "18:00:30", "--step", "1"},
       CivilDate{1987, 1, 1},
       1,
       6 * 3600 + 300,
       18 * 3600 + 30,
       1,
       "text"},
      {{"--date", "1987-01-01", "--from", "24:00", "--to", "24:00", "--step", "720", "--format",
        "json"},
       CivilDate{1987, 1, 1},
       1,
       86400,
       86400,
       720,
       "json"},
      {{"--date", "1987-01-01", "--from", "12:00:00", "--to", "12:00", "--format=csv"},
       CivilDate{1987, 1, 1},
       1,
       43200,
       43200,
       15,
       "csv"},
  };
  for (const Case& c : cases) {
    std::vector<std::string_view> words = c.words;
    words.insert(words.end(), {"--lat", "1", "--lon", "1"});
    const auto result = parse(words, false);
    ASSERT_TRUE(result.options) << result.error;
    const TableOptions& o = *result.options;
    EXPECT_EQ(o.date, c.date) << (c.words.empty() ? "" : c.words[1]);
    EXPECT_EQ(o.days, c.days) << c.words[1];
    EXPECT_EQ(o.fromSeconds, c.from) << c.words[1];
    EXPECT_EQ(o.toSeconds, c.to) << c.words[1];
    EXPECT_EQ(o.stepMinutes, c.step) << c.words[1];
    EXPECT_EQ(present::formatName(o.format), c.format) << c.words[1];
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
      {{"--lat", "-90.0001"}, false, "--lat: expected degrees from -90 to 90, got '-90.0001'"},
      {{"--lat", "-40N"}, false, "--lat: expected degrees from -90 to 90, got '-40N'"},
      {{"--lat", "40E"}, false, "--lat: expected degrees from -90 to 90, got '40E'"},
      {{"--lat", "4O"}, false, "--lat: expected degrees from -90 to 90, got '4O'"},
      {{"--lat", ""}, false, "--lat: expected degrees from -90 to 90, got ''"},
      {{"--lat", "1e1"}, false, "--lat: expected degrees from -90 to 90, got '1e1'"},
      {{"--lat", "nan"}, false, "--lat: expected degrees from -90 to 90, got 'nan'"},
      {{"--lat", "0x10"}, false, "--lat: expected degrees from -90 to 90, got '0x10'"},
      {{"--lon", "180.001"}, false, "--lon: expected degrees from -180 to 180, got '180.001'"},
      {{"--lon", "-inf"}, false, "--lon: expected degrees from -180 to 180, got '-inf'"},
      {{"--lon", "75N"}, false, "--lon: expected degrees from -180 to 180, got '75N'"},
      // A control byte of the argument never reaches the terminal, and the line stays one.
      {{"--lat", "\x1b]2;PWNED\a"},
       false,
       "--lat: expected degrees from -90 to 90, got '\\x1b]2;PWNED\\x07'"},
      {{"--tz\n", "UTC"}, true, "--tz\\x0a: unknown option (see --help)"},
      // A value that is itself an option is a missing value.
      {{"--lat", "--lon", "-75"}, false, "--lat: expected a value after it"},
      // Minutes of 60 or more, and places past the poles, with --dms.
      {{"--dms", "--lat", "89.7000"},
       false,
       "--lat: expected DD.MMSS from -89.999999 to 89.999999 with minutes below 60 (or with N or "
       "S), "
       "got '89.7000'"},
      {{"--dms", "--lat", "40.6000N"},
       false,
       "--lat: expected DD.MMSS from -89.999999 to 89.999999 with minutes below 60 (or with N or "
       "S), "
       "got '40.6000N'"},
      {{"--dms", "--lat", "90"},
       false,
       "--lat: expected DD.MMSS from -89.999999 to 89.999999 with minutes below 60 (or with N or "
       "S), "
       "got '90'"},
      {{"--dms", "--lon", "179.6W"},
       false,
       "--lon: expected DDD.MMSS from -179.9999 to 179.999999 with minutes below 60 (or with E or "
       "W), got '179.6W'"},
      {{"--date", "1987-02-29"},
       false,
       "--date: expected a date YYYY-MM-DD or today, got '1987-02-29'"},
      {{"--date", "1987-6-21"},
       false,
       "--date: expected a date YYYY-MM-DD or today, got '1987-6-21'"},
      {{"--days", "0"}, true, "--days: expected a number of days from 1 to 36600, got '0'"},
      {{"--days", "36601"}, true, "--days: expected a number of days from 1 to 36600, got '36601'"},
      {{"--days", "1.5"}, true, "--days: expected a number of days from 1 to 36600, got '1.5'"},
      {{"--from", "24:00:01"},
       true,
       "--from: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '24:00:01'"},
      {{"--from", "12:60"},
       true,
       "--from: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '12:60'"},
      {{"--from", "12:00:60"},
       true,
       "--from: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '12:00:60'"},
      // Minutes and seconds of two digits each; the hours of one or two.
      {{"--from", "1:0"},
       true,
       "--from: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '1:0'"},
      {{"--from", "001:00"},
       true,
       "--from: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '001:00'"},
      {{"--to", "12:0:00"},
       true,
       "--to: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '12:0:00'"},
      {{"--to", "1200"},
       true,
       "--to: expected a zone time HH:MM or HH:MM:SS from 00:00 to 24:00, got '1200'"},
      {{"--from", "13:00", "--to", "12:00"}, true, "--to: expected --from no later than --to"},
      {{"--step", "0"}, true, "--step: expected minutes from 1 to 720, got '0'"},
      {{"--step", "721"}, true, "--step: expected minutes from 1 to 720, got '721'"},
      {{"--format", "xml"}, true, "--format: expected one of text, tsv, csv or json, got 'xml'"},
      {{"--model", "1988"}, true, "--model: expected one of modern or 1987, got '1988'"},
      {{"--pressure", "1201"},
       true,
       "--pressure: expected hectopascals from 0 to 1200, got '1201'"},
      {{"--temperature", "inf"},
       true,
       "--temperature: expected degrees Celsius from -100 to 100, got 'inf'"},
      {{"--altitude", "1e3"}, true, "--altitude: expected metres from -500 to 10000, got '1e3'"},
      {{"--delta-t", "69.2x"}, true, "--delta-t: expected seconds from -3600 to 3600, got '69.2x'"},
      {{"--events=yes"}, true, "--events: takes no value, got 'yes'"},
      {{"--lat"}, false, "--lat: expected a value after it"},
      {{"--colour"}, true, "--colour: unknown option (see --help)"},
      {{"1987-06-21"}, true, "1987-06-21: unknown option (see --help)"},
      {{"--step", "5", "--step", "5"}, true, "--step: given twice"},
      {{"--help=all"}, true, "--help: takes no value, got 'all'"},
      {{"--tz", "UTC", "--tz=UTC"}, true, "--tz: given twice"},
      {{"--dms", "--dms"}, true, "--dms: given twice"},
      {{}, false, "--lat: expected the latitude, none given"},
      {{"--date", "1987-06-21", "--lat", "1"}, false, "--lon: expected the longitude, none given"},
  };
  for (const Case& c : cases) {
    const auto result = parse(c.words, c.withPlace);
    EXPECT_FALSE(result.options) << c.error;
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(TableOptions, TheModelsRangeBoundsTheDates) {
  TableOptions options;
  options.days = 32;
  const CivilDate first{1901, 1, 1};
  const CivilDate last{2099, 12, 31};
  EXPECT_EQ(dateRangeError(options, {1987, 6, 21}, first, last, "1987"), "");
  EXPECT_EQ(dateRangeError(options, {1900, 12, 31}, first, last, "1987"),
            "--date: expected a date from 1901-01-01 to 2099-12-31 for --model 1987, got "
            "'1900-12-31'");
  EXPECT_EQ(dateRangeError(options, {2099, 12, 1}, first, last, "1987"),
            "--days: expected the last date from 1901-01-01 to 2099-12-31 for --model 1987, got "
            "'32' from 2099-12-01");
}

// The usage text quotes the bounds the reader enforces (its lines wrapped, here joined).
TEST(TableOptions, TheUsageQuotesTheBoundsTheReaderEnforces) {
  std::string list;
  for (char c : optionListText(kFormats)) {
    if (c != ' ' && c != '\n') {
      list += c;
    } else if (!list.empty() && list.back() != ' ') {
      list += ' ';
    }
  }
  for (std::string_view line :
       {"--lat LAT latitude, north positive or with N or S (40.5N); from -90 to 90 --lon",
        "--step MIN minutes between rows (default 15); from 1 to 720 --model",
        "--format FORMAT one of text, tsv, csv or json (default text) --chart",
        "--solar-time the year chart's hour lines in local apparent solar time -h"}) {
    EXPECT_NE(list.find(line), std::string::npos) << line << "\nin: " << list;
  }
}

// The synopsis is the table's: the place that runs need, each option with its choices in the
// table's order, a repeatable one marked, and lines that fit 80 columns.
TEST(TableOptions, TheSynopsisIsMadeFromTheTable) {
  const std::string synopsis = synopsisText(kFormats);
  std::string joined;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < synopsis.size(); ++at) {
    if (synopsis[at] == '\n') {
      EXPECT_LE(at - lineStart, 79u) << synopsis.substr(lineStart, at - lineStart);
      lineStart = at + 1;
    }
    if (synopsis[at] != ' ' && synopsis[at] != '\n') {
      joined += synopsis[at];
    } else if (!joined.empty() && joined.back() != ' ') {
      joined += ' ';
    }
  }
  for (std::string_view part :
       {"Usage: heliotab-table {--lat LAT --lon LON | --place NAME} [--date DATE] [--dms]",
        "[--model modern|1987] [--tz ZONE] [--events] [--angle DEG]... [--columns LIST]",
        "[--format text|tsv|csv|json] [--chart day|days|year]",
        "[--projection cylindrical|polar|stereographic] [--centre north|south] [--horizon FILE]",
        "[--fit] [--clock | --solar-time] heliotab-table --places NAME heliotab-table --help | -h "
        "| --version "}) {
    EXPECT_NE(joined.find(part), std::string::npos) << part << "\nin: " << joined;
  }
}

// A value of any length is quoted up to 64 bytes with "..." after, an escape never cut in two.
TEST(TableOptions, LongValuesAreQuotedCutShort) {
  const std::string nines(128 * 1024, '9');
  const std::string controls = "\x01" + std::string(70, '\x02');
  struct Case {
    std::vector<std::string_view> words;
    std::string error;
  };
  const Case cases[] = {
      {{"--lat", nines},
       "--lat: expected degrees from -90 to 90, got '" + nines.substr(0, 64) + "...'"},
      {{"--lat", "0", "--lon", "0", nines},
       nines.substr(0, 64) + "...: unknown option (see --help)"},
      {{"--lat", controls},
       "--lat: expected degrees from -90 to 90, got '\\x01" +
           [] {
             std::string escapes;
             for (int i = 0; i < 63; ++i) {
               escapes += "\\x02";
             }
             return escapes;
           }() +
           "...'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.words, false).error, c.error) << c.words.front();
  }
  EXPECT_EQ(quotedText(std::string(64, 'a')), std::string(64, 'a'));
  EXPECT_EQ(quotedText("abcdef", 3), "abc...");
}

TEST(TableOptions, HelpAndVersionAnswerWhateverElseIsGiven) {
  EXPECT_TRUE(parse({"--help"}, false).options->help);
  EXPECT_TRUE(parse({"--lat", "91", "-h"}, false).options->help);
  EXPECT_TRUE(parse({"--lat", "91", "--version"}, false).options->version);
}

TEST(TableOptions, APlaceByNameStandsForTheCoordinatesAndNeverBesideThem) {
  const auto named = parse({"--place", "Portland, OR, US"}, false);
  ASSERT_TRUE(named.options) << named.error;
  EXPECT_EQ(named.options->placeQuery, "Portland, OR, US");
  const auto listed = parse({"--places", "Springfield"}, false);
  ASSERT_TRUE(listed.options) << listed.error;
  EXPECT_EQ(listed.options->placesQuery, "Springfield");
  EXPECT_EQ(parse({"--place", "London", "--lat", "51"}, false).error,
            "--lat: expected either --place or --lat and --lon, got both");
  EXPECT_EQ(parse({"--lon", "0", "--place=London"}, false).error,
            "--lon: expected either --place or --lat and --lon, got both");
  EXPECT_EQ(parse({"--place", ""}, false).error, "--place: expected a place's name, got ''");
}

}  // namespace
}  // namespace heliotab::input
