// Whole dialogues in memory: answers sharing a line, range messages, the continue question,
// the end of input at each kind of read, and the help pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_console.hpp"

namespace heliotab {
namespace {

using testing::countOf;
using testing::runProgram;
using testing::splitRows;

const std::vector<std::string_view> kNoSwitches = {"heliotab"};
const std::vector<std::string_view> kAllSwitches = {"heliotab", "/d21",      "/m6",
                                                    "/y87",     "/n40.0000", "/w75.0000"};

// The screen of the title and the prompts, dumped before the report's first clear.
std::vector<std::string> promptScreen(const testing::RunResult& result) {
  return splitRows(result.memory->display.dumps.at(0));
}

TEST(Dialogue, AnswersOnOneLineServeTheNextQuestionsWithoutWaiting) {
  const auto result = runProgram(kNoSwitches, "15 3 87\n37.25.30\nn\n");
  const auto rows = promptScreen(result);
  EXPECT_EQ(rows[12], "         Please enter the day(#) of the Month 15 3 87");
  EXPECT_EQ(rows[13], "");
  EXPECT_EQ(rows[14], "         Please enter the month(#) of the Year");
  EXPECT_EQ(rows[15], "         Please enter the LAST TWO digits of the Year");
  EXPECT_EQ(rows[16], "         Enter your Latitude( Ex: DD.MMSS + = North, - = South) 37.25.30");
  EXPECT_EQ(rows[18], "         Enter your Longitude( Ex: DDD.MMSS +(West) or -(East) )");
  EXPECT_NE(result.finalScreen.find(" Date: 3/15/87"), std::string::npos);
  EXPECT_NE(result.finalScreen.find("Lat: 37.2500N  and Long: 0.3000W"), std::string::npos);
}

TEST(Dialogue, OutOfRangeAnswersGetTheMessageAndTheQuestionAgain) {
  const auto result =
      runProgram(kNoSwitches, "0\n7abc\n2\n1987\n87\n5e38\n90\n-33.52\n180\n-151.13\nn\n");
  const std::string screen = result.memory->display.dumps.at(0);
  EXPECT_EQ(countOf(screen, "Day is between 1 and 31,,,Please Re-Enter !!"), 1);
  // After "7abc" the message follows the month question on its row and wraps.
  EXPECT_EQ(countOf(screen, "Month is between 1 and 12,,,Ple"), 1);
  EXPECT_EQ(countOf(screen, "Year is between 81 and 99,,,Please Re-Enter !!"), 1);
  EXPECT_EQ(countOf(screen, "Latitude is between 90.0 and -90.0,,,Please Re-Enter !!"), 2);
  EXPECT_EQ(countOf(screen, "Longitude is between 180.0 and -180.0,,,Please Re-Enter !!"), 1);
  // The overflow report stands below the echoed answer, the message's tab taking it on.
  EXPECT_NE(screen.find("\nerrno=31  *Overflow*     Latitude is between"), std::string::npos);
  EXPECT_NE(result.finalScreen.find(" Date: 2/7/87"), std::string::npos);
  EXPECT_NE(result.finalScreen.find("Lat: 33.5200S  and Long: 151.1300E"), std::string::npos);
}

TEST(Dialogue, RealNumberBounds) {
  struct Case {
    const char* latitude;
    const char* longitude;
    int latitudeMessages;
    int longitudeMessages;
  };
  const Case cases[] = {
      {"89.99999", "179.9999", 0, 0},
      {"89.999999\n0", "179.99991\n0", 1, 1},
      {"-90\n0", "-179.99998", 1, 0},
      {"0", "-179.999999\n0", 0, 1},
      {"abc", "", 0, 0},
  };
  for (const Case& c : cases) {
    const auto result = runProgram({"heliotab", "/d21", "/m6", "/y87"},
                                   std::string(c.latitude) + "\n" + c.longitude + "\nn\n");
    const std::string screen = result.memory->display.dumps.at(0);
    EXPECT_EQ(countOf(screen, "Latitude is between"), c.latitudeMessages) << c.latitude;
    EXPECT_EQ(countOf(screen, "Longitude is between"), c.longitudeMessages) << c.longitude;
  }
}

TEST(Dialogue, LettersAtTheLatitudeServeBothItemsAndTheContinueQuestion) {
  const auto result = runProgram({"heliotab", "/d21", "/m6", "/y87"}, "nope\n");
  EXPECT_EQ(result.end.status, 0);
  // The pending answer is not echoed: the farewell's two line ends reach the data line.
  EXPECT_NE(result.finalScreen.find("20|      Did you wish to continue(Y or N)?\n21|\n"
                                    "22| Thanks for Using me"),
            std::string::npos);
}

TEST(Dialogue, TextAfterTheLongitudeAnswersTheFirstQuestion) {
  const auto result = runProgram(kNoSwitches, "21 6 87 40 75 n\n");
  EXPECT_EQ(result.end.status, 0);
  EXPECT_NE(result.finalScreen.find("20|      Did you wish to continue(Y or N)?\n"),
            std::string::npos);
  EXPECT_NE(result.finalScreen.find("22| Thanks for Using me"), std::string::npos);
}

TEST(Dialogue, ContinueAnswers) {
  struct Case {
    const char* input;
    int pages;      // report pages shown
    int questions;  // continue questions written in all
  };
  // The second page is cut short by sunset; the third opens the next morning.
  const Case cases[] = {
      {"n\n", 1, 1},        {"No\n", 1, 1},     {"\nn\n", 1, 2}, {"Y\nn\n", 3, 2},
      {"x\n5\n n\n", 5, 4}, {"yes\nn\n", 5, 4}, {"", 1, 1},      {"y\n", 3, 2},
  };
  for (const Case& c : cases) {
    const auto result = runProgram(kAllSwitches, c.input);
    EXPECT_EQ(result.end.status, 0) << c.input;
    int pages = 0;
    int questions = 0;
    for (const std::string& dump : result.memory->display.dumps) {
      pages += countOf(dump, "Sun Rise today");
      questions += countOf(dump, "Did you wish to continue");
    }
    EXPECT_EQ(pages, c.pages) << c.input;
    EXPECT_EQ(questions, c.questions) << c.input;
    EXPECT_NE(result.finalScreen.find("Thanks for Using me"), std::string::npos) << c.input;
  }
}

TEST(Dialogue, EmptyAnswerAsksAgainTwoRowsFurtherDown) {
  const auto result = runProgram(kAllSwitches, "\nn\n");
  // The second question stands on the data line, and the farewell scrolls the screen.
  EXPECT_NE(result.finalScreen.find("19|      Did you wish to continue(Y or N)?\n20|\n"
                                    "21|      Did you wish to continue(Y or N)? n.0000W\n22|\n23|\n"
                                    "24| Thanks for Using me"),
            std::string::npos)
      << result.finalScreen;
}

TEST(Dialogue, EndOfInputAtTheDateEndsWithStatusOne) {
  for (const char* input : {"", "21\n", "21\n6\n", "0\n"}) {
    const auto result = runProgram(kNoSwitches, input);
    EXPECT_EQ(result.end.status, 1) << input;
    EXPECT_NE(result.finalScreen.find("| Input ended before the date was given."),
              std::string::npos)
        << input;
    EXPECT_EQ(countOf(result.finalScreen, "Re-Enter"), std::string(input) == "0\n" ? 1 : 0)
        << input;
  }
}

TEST(Dialogue, EndOfInputAtThePlaceReadsAsZero) {
  const auto result = runProgram({"heliotab", "/d21", "/m6", "/y87"}, "95\n");
  EXPECT_EQ(result.end.status, 0);
  EXPECT_EQ(countOf(result.memory->display.dumps.at(0), "Latitude is between"), 1);
  // Latitude and longitude 0: the equator's sunrise at Greenwich.
  EXPECT_NE(result.finalScreen.find(" Sun Rise today is at 6:01"), std::string::npos);
}

TEST(Dialogue, HelpPagesByQuestionMarkThenBackToThePrompts) {
  const auto result = runProgram({"heliotab", "?", "/d21"}, "xc6\n87\n40\n75\nn\n");
  EXPECT_EQ(result.end.status, 0);
  const auto& dumps = result.memory->display.dumps;
  ASSERT_GE(dumps.size(), 4u);
  EXPECT_NE(dumps[1].find("was ported from a BASICA program in Orbitaria"), std::string::npos);
  EXPECT_NE(dumps[2].find("allows the User to input data at the COMMAND"), std::string::npos);
  // Back on a blank screen: the prompts start at row 11, the day came from /d21.
  const auto prompts = splitRows(dumps[3]);
  EXPECT_EQ(prompts[12], "         Please enter the month(#) of the Year 6");
  EXPECT_NE(result.finalScreen.find(" Date: 6/21/87"), std::string::npos);
}

TEST(Dialogue, HelpSwitchInTheMiddleThenTheOtherSwitches) {
  const auto result = runProgram({"heliotab", "/d7", "/?"}, "\x1b[AC6\n87\n40\n75\nn\n");
  EXPECT_NE(result.finalScreen.find(" Date: 6/7/87"), std::string::npos);
}

TEST(Dialogue, LeavingTheHelpPagesWithAnotherKeyEndsWithPageTwo) {
  for (const char* input : {"xq", "x\n", "\x1b[A\x1b[B", "x", ""}) {
    const auto result = runProgram({"heliotab", "?"}, input);
    EXPECT_EQ(result.end.status, 0) << input;
    EXPECT_NE(result.finalScreen.find("Ex: heliotab /? (or heliotab ?)"), std::string::npos)
        << input;
    EXPECT_EQ(result.finalScreen.find("Please enter"), std::string::npos) << input;
  }
}

TEST(Dialogue, SlashQuestionMarkAsFirstWordDoesNotShowHelpTwice) {
  const auto result = runProgram({"heliotab", "/?"}, "xq");
  int firstPages = 0;
  for (const std::string& dump : result.memory->display.dumps) {
    firstPages += countOf(dump, "was ported from");
  }
  EXPECT_EQ(firstPages, 1);
}

}  // namespace
}  // namespace heliotab
