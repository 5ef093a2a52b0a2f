// Every kind of the event table in every format: each writer reads the table, so a kind added
// there is written everywhere (this test walks the same table), with its reason where it is
// absent.
#include "present/event_records.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "almanac/event_kinds.hpp"
#include "present/table_formats.hpp"

namespace heliotab::present {
namespace {

using namespace std::chrono;
using almanac::Absence;
using almanac::DayEvent;
using almanac::EventKind;
using almanac::eventKinds;

// A date on UTC's clock whose kinds happen a minute apart in the table's order, but civil dusk,
// which does not happen (no civil night).
DayTable tableOfEveryKind() {
  DayTable day;
  day.date = {2026, 6, 21};
  day.offsets = {seconds{0}};
  day.zoneName = "UTC";
  const sys_seconds midnight = sys_days{2026y / June / 21};
  for (const almanac::EventKindRow& row : eventKinds()) {
    DayEvent event;
    event.level = row.elevation;
    if (row.kind == EventKind::kCivilDusk) {
      event.absence = Absence::kNoNightAtLevel;
    } else {
      event.moments.push_back(midnight + minutes{static_cast<int>(row.kind) + 1});
      event.elevations.push_back(row.elevation);
    }
    day.events[row.kind] = event;
  }
  day.events.dayLength = hours{18};
  return day;
}

std::string written(std::string_view format, bool events) {
  const TableFormat* found = findTableFormat(format);
  std::string out;
  (events ? found->writeEvents : found->writeDay)(out, tableOfEveryKind(), 0, 1);
  return out;
}

TEST(EventRecords, EveryFormatWritesEveryKindOfTheTable) {
  const std::string text = written("text", true);
  const std::string json = written("json", true);
  for (const std::string_view format : {"csv", "tsv"}) {
    std::istringstream lines(written(format, true));
    const char separator = format == "csv" ? ',' : '\t';
    std::string line;
    std::getline(lines, line);
    for (const almanac::EventKindRow& row : eventKinds()) {
      ASSERT_TRUE(std::getline(lines, line)) << format << " " << row.key;
      std::vector<std::string> cells;
      std::istringstream cellText(line + separator);
      for (std::string cell; std::getline(cellText, cell, separator);) {
        cells.push_back(cell);
      }
      ASSERT_EQ(cells.size(), 8u) << format << " " << line;
      EXPECT_EQ(cells[1], row.key) << format;
      if (row.kind == EventKind::kCivilDusk) {
        EXPECT_EQ(cells[3] + cells[4] + cells[5], "") << line;
        EXPECT_EQ(cells[6], "no_night_at_level") << line;
      } else {
        const std::string clock = "00:" + std::string(static_cast<int>(row.kind) < 9 ? "0" : "") +
                                  std::to_string(static_cast<int>(row.kind) + 1) + ":00";
        EXPECT_EQ(cells[3], "2026-06-21T" + clock + "+00:00") << line;
        EXPECT_EQ(cells[6], "") << line;
      }
      EXPECT_EQ(cells[7], "64800") << line;
    }
    EXPECT_FALSE(std::getline(lines, line)) << format << " " << line;
  }
  for (const almanac::EventKindRow& row : eventKinds()) {
    const bool absent = row.kind == EventKind::kCivilDusk;
    EXPECT_NE(text.find(std::string(row.words) + (absent ? ": no civil night" : " 00:")),
              std::string::npos)
        << row.words << " in\n"
        << text;
    EXPECT_NE(json.find("\"" + std::string(row.key) + "\": {\"times\": [" +
                        (absent ? "], \"elevations\": [], \"absence\": \"no_night_at_level\"}"
                                : "\"2026-06-21T00:")),
              std::string::npos)
        << row.key << " in\n"
        << json;
  }
  EXPECT_NE(text.find("day length 18:00:00"), std::string::npos) << text;
}

}  // namespace
}  // namespace heliotab::present
