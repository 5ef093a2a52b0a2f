// Command lines and the items and flags they leave.
#include "input/switches.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_console.hpp"

namespace heliotab::input {
namespace {

constexpr double kAsked = -1000;  // the item's flag left at 0 (and the item at 0)

struct Case {
  std::vector<std::string_view> words;  // after the program's name
  double day = kAsked, month = kAsked, year = kAsked, latitude = kAsked, longitude = kAsked;
  int helpShown = 0;
};

void check(const Case& c) {
  std::vector<std::string_view> words = {"heliotab"};
  words.insert(words.end(), c.words.begin(), c.words.end());
  std::string label;
  for (auto w : c.words) {
    label += std::string(w) + " ";
  }
  testing::MemoryConsole memory;
  ephemeris::ObserverInput in;
  int helpShown = 0;
  parseSwitches(memory.console, words, in, [&] { ++helpShown; });
  const auto expect = [&](double want, double value, int supplied, const char* item) {
    if (want == kAsked) {
      EXPECT_EQ(supplied, 0) << label << item;
      EXPECT_EQ(value, 0) << label << item;
    } else {
      EXPECT_EQ(supplied, 1) << label << item;
      EXPECT_EQ(value, want) << label << item;
    }
  };
  expect(c.day, in.day, in.daySupplied, "day");
  expect(c.month, in.month, in.monthSupplied, "month");
  expect(c.year, in.year, in.yearSupplied, "year");
  expect(c.latitude, in.latitude, in.latitudeSupplied, "latitude");
  expect(c.longitude, in.longitude, in.longitudeSupplied, "longitude");
  EXPECT_EQ(helpShown, c.helpShown) << label;
}

TEST(Switches, IntegerSwitches) {
  const Case cases[] = {
      {.words = {"/y87", "/n37.2500", "/d7"}, .day = 7, .year = 87, .latitude = 37.25f},
      {.words = {"/D7", "/M12", "/Y99"}, .day = 7, .month = 12, .year = 99},
      {.words = {"/d0"}},
      {.words = {"/d32"}},
      {.words = {"/d-7"}},
      {.words = {"/d"}},
      {.words = {"/dabc"}},
      {.words = {"/d31"}, .day = 31},
      {.words = {"/d+7"}, .day = 7},
      {.words = {"/d007"}, .day = 7},
      {.words = {"/d7x"}, .day = 7},
      {.words = {"/d 7"}, .day = 7},
      {.words = {"/d65543"}, .day = 7},
      {.words = {"/m0", "/m13"}},
      {.words = {"/y80"}},
      {.words = {"/y100"}},
      {.words = {"/y1987"}},
      {.words = {"/y81"}, .year = 81},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

TEST(Switches, RealSwitchesAndTheirBinary32Bounds) {
  const Case cases[] = {
      {.words = {"/N37"}, .latitude = 37},
      {.words = {"/n89.9999"}},  // binary32 89.9999008... lies above the bound
      {.words = {"/n89.99989"}, .latitude = 89.99989f},
      {.words = {"/s89.9999"}},
      {.words = {"/w179.9999"}, .longitude = 179.9999f},
      {.words = {"/e179.9999"}, .longitude = -179.9999f},
      {.words = {"/s37"}, .latitude = -37},
      {.words = {"/n-37"}},
      {.words = {"/s-37"}},
      {.words = {"/n"}, .latitude = 0},
      {.words = {"/nabc"}, .latitude = 0},
      {.words = {"/w"}, .longitude = 0},
      {.words = {"/e"}, .longitude = 0},
      {.words = {"/n37.2530abc"}, .latitude = 37.2530f},
      {.words = {"/n37.25300000001"}, .latitude = 37.2530f},  // cut at ten characters
      {.words = {"/n1e1"}, .latitude = 10},
      {.words = {"/n1e39"}},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

TEST(Switches, WordOrderDecides) {
  const Case cases[] = {
      {.words = {"/d7", "x"}},  // the last word is not a switch: nothing is parsed
      {.words = {"x", "/d7"}, .day = 7},
      {.words = {"-d7", "/m3"}, .day = 7, .month = 3},
      {.words = {"?"}},
      {.words = {"/d5", "/d7"}, .day = 5},
      {.words = {"/n37", "/s20"}, .latitude = 37},
      {.words = {"/n100", "/s20"}},
      {.words = {"/d7", "/?"}, .day = 7, .helpShown = 1},
      {.words = {"x?", "/?", "/d1"}, .day = 1, .helpShown = 2},
      {.words = {"", "/", "/q5", "/m2"}, .month = 2},
  };
  for (const Case& c : cases) {
    check(c);
  }
}

TEST(Switches, OnlyTheLastTwentySixWordsAreExamined) {
  std::vector<std::string> owned = {"/d9"};
  for (int i = 0; i < 26; ++i) {
    owned.push_back("/x");
  }
  Case c;
  for (const auto& w : owned) {
    c.words.push_back(w);
  }
  check(c);  // /d9 is the 27th word from the end
  owned.erase(owned.begin() + 1);
  c.words.clear();
  for (const auto& w : owned) {
    c.words.push_back(w);
  }
  c.day = 9;
  check(c);
}

TEST(Switches, OverflowIsReportedAndTheItemAskedFor) {
  testing::MemoryConsole memory;
  ephemeris::ObserverInput in;
  parseSwitches(memory.console, {"heliotab", "/n1e39"}, in, [] {});
  EXPECT_EQ(memory.console.screen().trimmedRow(0), "errno=31  *Overflow*");
  EXPECT_EQ(in.latitudeSupplied, 0);
}

}  // namespace
}  // namespace heliotab::input
