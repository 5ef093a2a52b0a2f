// The skyline file: the layouts it is read in, its two azimuth conventions, its bad lines, and
// the skyline's elevation between points, across north and at a building's edge.
#include "chart/horizon_profile.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace heliotab::chart {
namespace {

std::vector<std::pair<double, double>> pairsOf(const HorizonProfile& profile) {
  std::vector<std::pair<double, double>> pairs;
  for (const HorizonPoint& p : profile.points) {
    pairs.emplace_back(p.azimuth, p.elevation);
  }
  return pairs;
}

struct LayoutCase {
  const char* name;
  const char* text;
  std::vector<std::pair<double, double>> points;
};

TEST(HorizonProfile, ReadsEveryLayoutIntoPointsFromNorth) {
  const std::vector<LayoutCase> cases = {
      {"blanks, comments and a blank line",
       "# survey of the yard\n0 5\n\n90   12.5 # the barn\n"
       "180\t3\n",
       {{0, 5}, {90, 12.5}, {180, 3}}},
      {"commas with a header and CR LF",
       "azimuth,elevation\r\n10,1\r\n20,+2\r\n",
       {{10, 1}, {20, 2}}},
      {"semicolons, out of order", "270;4\n90;8\n", {{90, 8}, {270, 4}}},
      // A PV tool's export: notes, a tab-separated table counted from south with the solstice
      // paths in further columns, and notes after it.
      {"an export counted from south",
       "Latitude (decimal degrees):\t45.000\nHorizon height\n\n"
       "A\tH_hor\tA_sun(w)\tH_sun(w)\n-180.0\t1.9\t-180.0\t0.0\n-90.0\t3.4\t-57.1\t0.0\n"
       "0.0\t5.0\t0.0\t21.5\n90.0\t2.3\t57.1\t0.0\n180.0\t1.9\t180.0\t0.0\n\n"
       "A: Azimuth (0 = S, 90 = W, -90 = E) (degree)\nH_hor: horizon height (degree)\n",
       {{0, 1.9}, {90, 3.4}, {180, 5}, {270, 2.3}, {360, 1.9}}},
      {"a vertical step keeps the file's order",
       "90 30\n90 0\n45 0\n",
       {{45, 0}, {90, 30}, {90, 0}}},
  };
  for (const LayoutCase& c : cases) {
    const HorizonProfileResult result = parseHorizonProfile(c.text, "sky.txt");
    EXPECT_EQ(result.error, "") << c.name;
    EXPECT_EQ(pairsOf(result.profile), c.points) << c.name;
  }
}

struct BadCase {
  const char* text;
  const char* error;
};

TEST(HorizonProfile, NamesTheFileTheLineAndTheValueOfABadFile) {
  const std::vector<BadCase> cases = {
      {"0 5\n10 x5\n", "sky.txt: line 2: expected an elevation from -90 to 90, got 'x5'"},
      {"0 5\n10 95\n", "sky.txt: line 2: expected an elevation from -90 to 90, got '95'"},
      {"# one\n400 5\n", "sky.txt: line 2: expected an azimuth from -180 to 360, got '400'"},
      {"10 nan\n", "sky.txt: line 1: expected an elevation from -90 to 90, got 'nan'"},
      {"1O 5\n", "sky.txt: line 1: expected an azimuth from -180 to 360, got '1O'"},
      {"-5e999 5\n", "sky.txt: line 1: expected an azimuth from -180 to 360, got '-5e999'"},
      {"0 5\n\n30\n", "sky.txt: line 3: expected an elevation after the azimuth '30'"},
      {"0 5\nbarn roof\n30 8\n",
       "sky.txt: line 2: expected an azimuth and an elevation, got 'barn roof'"},
      {"-90 5\n200 3\n",
       "sky.txt: line 2: expected an azimuth from -180 to 180 (the file counts from south, as its "
       "negative azimuths show), got '200'"},
      {"10 \x01\x1b[31m\n",
       "sky.txt: line 1: expected an elevation from -90 to 90, got '\?\?[31m'"},
      {"# only comments\nazimuth elevation\n", "sky.txt: no azimuth and elevation pairs in it"},
      {"", "sky.txt: no azimuth and elevation pairs in it"},
  };
  for (const BadCase& c : cases) {
    EXPECT_EQ(parseHorizonProfile(c.text, "sky.txt").error, c.error) << c.text;
  }
}

TEST(HorizonProfile, ReadsAFileAndNamesOneItCannotRead) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "heliotab-horizon-profile-test.txt";
  std::ofstream(path) << "0 5\n180 10\n";
  const HorizonProfileResult read = readHorizonProfile(path.string());
  std::filesystem::remove(path);
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(pairsOf(read.profile), (std::vector<std::pair<double, double>>{{0, 5}, {180, 10}}));

  EXPECT_EQ(readHorizonProfile(path.string()).error,
            path.string() + ": cannot read it (No such file or directory)");
  const std::string folder = std::filesystem::temp_directory_path().string();
  EXPECT_EQ(readHorizonProfile(folder).error, folder + ": cannot read it (it is a folder)");
}

TEST(HorizonProfile, InterpolatesBetweenPointsAndAcrossNorth) {
  const HorizonProfile profile{{{10, 4}, {90, 20}, {90, 2}, {350, 0}}};
  const std::vector<std::pair<double, double>> cases = {
      {10, 4}, {50, 12}, {89.999, 20},  // up to the building's edge
      {90, 2}, {220, 1},                // its top is the last point given there
      {0, 2},  {360, 2}, {720, 2},     {-10, 0}, {355, 1}, {5, 3},
  };
  for (const auto& [azimuth, elevation] : cases) {
    EXPECT_NEAR(profile.elevationAt(azimuth), elevation, 1e-3) << azimuth;
  }
  const HorizonProfile one{{{123, 7}}};
  EXPECT_EQ(one.elevationAt(300), 7);
  EXPECT_EQ(HorizonProfile{}.elevationAt(300), 0);
}

}  // namespace
}  // namespace heliotab::chart
