// Whole tables in memory: day changes at midnight GMT, nights between pages, east of
// Greenwich, the sun up at local midnight, and polar days ending the run.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/memory_console.hpp"

namespace heliotab::ephemeris {
namespace {

using testing::runProgram;
using testing::splitRows;

// The screens dumped by a run that opened report pages (the title screen's dump excluded).
std::vector<std::string> pages(const testing::RunResult& result) {
  std::vector<std::string> found;
  for (const std::string& dump : result.memory->display.dumps) {
    if (dump.find("Sun Rise today") != std::string::npos) {
      found.push_back(dump);
    }
  }
  return found;
}

input::ClockReading at(int hour) {
  return {hour, 30, 0, 21, 6, 1987};
}

TEST(TrackingTable, MidnightGmtOnAPageThenSunsetThenANewMorningPage) {
  const auto result =
      runProgram({"heliotab", "/d21", "/m6", "/y87", "/n40.0000", "/w75.0000"}, "n\n", at(18));
  EXPECT_EQ(result.end.status, 0);
  const auto shown = pages(result);
  ASSERT_EQ(shown.size(), 2u);
  const auto first = splitRows(shown[0]);
  EXPECT_EQ(first[2], " Date: 6/21/87         Elev Angle = -1.02 Below Horizon");
  EXPECT_EQ(first[5], "  23:00    18:00        17:58      15.1        288.1");
  EXPECT_EQ(first[9], "  24:00    19:00        18:58       4.5        297.0");
  EXPECT_EQ(first[10], "   0:15    19:15        19:13       2.0        299.4");
  EXPECT_EQ(first[11], "");  // cut short by sunset: no question
  const auto second = splitRows(shown[1]);
  EXPECT_EQ(second[2], " Date: 6/22/87");
  EXPECT_EQ(second[5], "  10:00     5:00         4:58       3.9         62.4");
  EXPECT_EQ(second[20], "      Did you wish to continue(Y or N)? n");
}

TEST(TrackingTable, EastOfGreenwichSetsTheDayBackAtTheFirstPage) {
  const auto result = runProgram({"heliotab", "/d21", "/m6", "/y87", "/n35.4000", "/e139.4500"},
                                 "y\ny\nn\n", at(4));
  const auto shown = pages(result);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(splitRows(shown[0])[1],
            " Sun Rise today is at 4:2406 LST.     Sun Set today is at 19:0038 LST.");
  EXPECT_EQ(splitRows(shown[0])[2], " Date: 6/20/87");
  EXPECT_EQ(splitRows(shown[0])[5], "  19:30     4:30         4:28       0.0         60.7");
  EXPECT_EQ(splitRows(shown[0])[22], "  Data is for Lat: 35.4000N  and Long: 139.4500E");
  EXPECT_EQ(splitRows(shown[1])[2], " Date: 6/20/87");
  EXPECT_EQ(splitRows(shown[1])[5].substr(0, 7), "  23:15");
  EXPECT_EQ(splitRows(shown[2])[2], " Date: 6/21/87");
  EXPECT_EQ(splitRows(shown[2])[5].substr(0, 7), "   3:00");
}

TEST(TrackingTable, SunUpAtLocalMidnightNearThePolarCircle) {
  const auto result =
      runProgram({"heliotab", "/d21", "/m6", "/y87", "/n66.3000", "/w29.0000"}, "n\n", at(22));
  const auto first = splitRows(pages(result).at(0));
  EXPECT_EQ(first[5].substr(0, 29), "  23:00    22:00        21:58");
  EXPECT_EQ(first[9].substr(0, 29), "  24:00    23:00        22:58");
  EXPECT_EQ(first[10].substr(0, 29), "   0:15    23:15        23:13");
  EXPECT_EQ(first[13].substr(0, 29), "   1:00     0:00        23:58");
  EXPECT_EQ(first[14].substr(0, 29), "   1:15     0:15         0:13");
}

TEST(TrackingTable, PolarDayAndNightEndAtOnceWithTheFarewellAlone) {
  for (int month : {6, 12}) {
    const std::string monthSwitch = "/m" + std::to_string(month);
    const auto result =
        runProgram({"heliotab", "/d21", monthSwitch, "/y87", "/n70.0000", "/w75.0000"}, "", at(14));
    EXPECT_EQ(result.end.status, 0);
    EXPECT_TRUE(pages(result).empty());
    EXPECT_EQ(
        result.finalScreen,
        " 0|\n 1|\n 2| Thanks for Using me,,,I hope you found your Information.\n" +
            [] {
              std::string rest;
              for (int r = 3; r < 25; ++r) {
                rest += (r < 10 ? " " : "") + std::to_string(r) + "|\n";
              }
              return rest;
            }())
        << month;
  }
}

TEST(TrackingTable, LongPolarNightsNeverShowAnHourOutsideTheDay) {
  // Far south and east in June: nights of many steps carry the GMT hour well past 48.
  std::string answers;
  for (int i = 0; i < 40; ++i) {
    answers += "y\n";
  }
  const auto result = runProgram({"heliotab", "/d21", "/m6", "/y87", "/s66.3300", "/e179.3000"},
                                 answers + "n\n", at(12));
  const std::regex row(R"(^ {1,2}(\d+):\d\d +(\d+):\d\d +(\d+):\d\d +)");
  int rows = 0;
  for (const std::string& page : pages(result)) {
    for (const std::string& text : splitRows(page)) {
      std::smatch m;
      if (std::regex_search(text, m, row)) {
        ++rows;
        for (int field = 1; field <= 3; ++field) {
          EXPECT_LE(std::stoi(m[field]), 24) << text;
        }
      }
    }
  }
  EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace heliotab::ephemeris
