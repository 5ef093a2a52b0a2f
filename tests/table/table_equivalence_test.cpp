// The table command against the interactive program: over generated dates, places and clock
// hours, every row of the interactive first page equals the table's row for that moment, text
// for text, with the place in DD.MMSS and the table started at the clock hour; and the table's
// sunrise and sunset are the page's.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input/table_options.hpp"
#include "present/table_formats.hpp"
#include "support/memory_console.hpp"
#include "table/page_days.hpp"

namespace heliotab::table {
namespace {

struct Place {
  int latDegrees, latMinutes, latHundredths;
  bool north;
  int lonDegrees, lonMinutes, lonHundredths;
  bool west;
};

std::string dms(int degrees, int minutes, int hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d%02d", degrees, minutes, hundredths);
  return text;
}

std::vector<std::string> fieldsOf(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> fields;
  for (std::string field; in >> field;) {
    fields.push_back(field);
  }
  return fields;
}

// "4:2930" in the page header as "04:29:30".
std::string headerTime(const std::string& header, std::size_t from) {
  const std::size_t at = header.find(" at ", from) + 4;
  std::string text = header.substr(at, header.find(' ', at) - at);
  if (text.size() == 6) {
    text.insert(0, "0");
  }
  return text.substr(0, 2) + ":" + text.substr(3, 2) + ":" + text.substr(5, 2);
}

// The sunrise and sunset of the first report page.
std::vector<std::string> firstPageHeader(const testing::RunResult& result) {
  for (const std::string& dump : result.memory->display.dumps) {
    const std::size_t rise = dump.find("Sun Rise today");
    if (rise != std::string::npos) {
      return {headerTime(dump, rise), headerTime(dump, dump.find("Sun Set today"))};
    }
  }
  return {};
}

// The rows of the first report page the interactive program showed, split into their fields.
std::vector<std::vector<std::string>> firstPageRows(const testing::RunResult& result) {
  for (const std::string& dump : result.memory->display.dumps) {
    if (dump.find("Sun Rise today") == std::string::npos) {
      continue;
    }
    const auto rows = testing::splitRows(dump);
    std::vector<std::vector<std::string>> found;
    for (std::size_t r = 5; r <= 19 && r < rows.size(); ++r) {
      const auto fields = fieldsOf(rows[r]);
      if (fields.size() == 5 && fields[0].find(':') != std::string::npos) {
        found.push_back(fields);
      }
    }
    return found;
  }
  return {};
}

TEST(TableEquivalence, EveryFirstPageRowEqualsTheTablesRowForThatMoment) {
  std::mt19937 random(1987);
  const auto pick = [&random](int lowest, int highest) {
    return lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1));
  };
  std::vector<Place> places = {
      {66, 33, 0, true, 75, 0, 0, true},      {66, 33, 0, false, 150, 0, 0, false},
      {66, 59, 99, true, 179, 59, 99, false}, {67, 30, 0, false, 179, 59, 99, true},
      {0, 0, 0, true, 0, 0, 0, false},        {40, 8, 12, true, 60, 53, 31, false},
  };
  for (int i = 0; i < 1000; ++i) {
    places.push_back({pick(0, 89), pick(0, 59), pick(0, 99), pick(0, 1) == 1, pick(0, 179),
                      pick(0, 59), pick(0, 99), pick(0, 1) == 1});
  }
  int pagesCompared = 0;
  for (const Place& p : places) {
    const calendar::CivilDate date{pick(1981, 1999), pick(1, 12), pick(1, 28)};
    const int hour = pick(0, 23);
    const std::string lat = dms(p.latDegrees, p.latMinutes, p.latHundredths);
    const std::string lon = dms(p.lonDegrees, p.lonMinutes, p.lonHundredths);
    const std::string words[] = {"heliotab",
                                 "/d" + std::to_string(date.day),
                                 "/m" + std::to_string(date.month),
                                 "/y" + std::to_string(date.year % 100),
                                 (p.north ? "/n" : "/s") + lat,
                                 (p.west ? "/w" : "/e") + lon};
    const std::string label = words[1] + " " + words[2] + " " + words[3] + " " + words[4] + " " +
                              words[5] + " at " + std::to_string(hour) + ":00";
    const auto result =
        testing::runProgram({words[0], words[1], words[2], words[3], words[4], words[5]}, "n\n",
                            {hour, 0, 0, 1, 1, 1990});
    const auto page = firstPageRows(result);
    if (page.empty()) {
      continue;  // a polar day or night: no page
    }

    // The sign form for some places, the letter form for the others.
    const bool letters = (p.latMinutes + p.lonMinutes) % 2 == 0;
    const std::string latArg = letters ? lat + (p.north ? "N" : "S") : (p.north ? "" : "-") + lat;
    const std::string lonArg = letters ? lon + (p.west ? "W" : "E") : (p.west ? "-" : "") + lon;
    const auto parsed =
        input::parseTableOptions({"heliotab-table", "--dms", "--date", calendar::isoDateText(date),
                                  "--lat", latArg, "--lon", lonArg},
                                 present::tableFormatNames());
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Sixty hours of rows cover the longest night before the page and the page itself.
    const present::PageDay table =
        buildPageDay(parsed.options->place, date, RowRange{hour * 60, 240, 15});

    // The page opens after a whole number of half-hour night steps.
    std::size_t first = 0;
    while (first < table.rows.size() && table.rows[first].gmt != page[0][0]) {
      first += 2;
    }
    ASSERT_LT(first + page.size(), table.rows.size()) << label;
    for (std::size_t r = 0; r < page.size(); ++r) {
      const present::PageRow& row = table.rows[first + r];
      const std::vector<std::string> expected = {row.gmt, row.zoneTime, row.solarTime,
                                                 row.elevation, row.azimuth};
      EXPECT_EQ(page[r], expected) << label << ", page row " << r;
    }
    EXPECT_EQ(firstPageHeader(result), (std::vector<std::string>{table.sunrise, table.sunset}))
        << label;
    ++pagesCompared;
  }
  EXPECT_GT(pagesCompared, 800);
}

}  // namespace
}  // namespace heliotab::table
