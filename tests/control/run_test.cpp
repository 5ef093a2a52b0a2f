// Whole runs in memory: the worked page, the continue question and the ways a run ends.
#include <gtest/gtest.h>

#include "support/memory_console.hpp"

namespace heliotab {
namespace {

using testing::runProgram;

const std::vector<std::string_view> kWorkedExample = {"heliotab", "/d21",      "/m6",
                                                      "/y87",     "/n40.0000", "/w75.0000"};

TEST(Run, WorkedExamplePageMatchesCellForCell) {
  const auto result = runProgram(kWorkedExample, "n\n");
  EXPECT_EQ(result.end.status, 0);
  const std::string expected =
      " 0|\n"
      " 1| Sun Rise today is at 4:2930 LST.     Sun Set today is at 19:3339 LST.\n"
      " 2| Date: 6/21/87\n"
      " 3|   GMT   Local Time  Solar Time  Sun Elev. Sun Azimuth\n"
      " 4|========================================================\n"
      " 5|  19:00    14:00        13:58      60.1        245.3\n"
      " 6|  19:15    14:15        14:13      57.4        249.6\n"
      " 7|  19:30    14:30        14:28      54.7        253.3\n"
      " 8|  19:45    14:45        14:43      51.9        256.7\n"
      " 9|  20:00    15:00        14:58      49.1        259.9\n"
      "10|  20:15    15:15        15:13      46.3        262.8\n"
      "11|  20:30    15:30        15:28      43.4        265.5\n"
      "12|  20:45    15:45        15:43      40.6        268.0\n"
      "13|  21:00    16:00        15:58      37.7        270.5\n"
      "14|  21:15    16:15        16:13      34.8        272.8\n"
      "15|  21:30    16:30        16:28      32.0        275.1\n"
      "16|  21:45    16:45        16:43      29.1        277.3\n"
      "17|  22:00    17:00        16:58      26.3        279.5\n"
      "18|  22:15    17:15        17:13      23.4        281.7\n"
      "19|  22:30    17:30        17:28      20.6        283.8\n"
      "20|      Did you wish to continue(Y or N)? n\n"
      "21|\n"
      "22|  Data is for Lat: 40.0000N  and Long: 75.0000W\n"
      "23| Thanks for Using me,,,I hope you found your Information.\n"
      "24|\n";
  EXPECT_EQ(result.finalScreen, expected);
}

}  // namespace
}  // namespace heliotab
