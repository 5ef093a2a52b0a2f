// --help and --version: answered only when the word is the whole command line.
#include "control/info_words.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <sstream>
#include <string>

namespace heliotab {
namespace {

struct Answer {
  std::optional<int> status;
  std::string text;
};

// Runs answerInfoWord against a pipe and returns what it wrote there.
Answer answerThroughPipe(const std::vector<std::string_view>& words) {
  std::array<int, 2> fds{};
  if (pipe(fds.data()) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  Answer answer;
  answer.status = control::answerInfoWord(words, fds[1]);
  close(fds[1]);
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = read(fds[0], buffer.data(), buffer.size())) > 0;) {
    answer.text.append(buffer.data(), static_cast<std::size_t>(n));
  }
  close(fds[0]);
  return answer;
}

TEST(InfoWords, VersionGivesNameVersionCopyrightAndLicence) {
  const Answer answer = answerThroughPipe({"heliotab", "--version"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.text, "heliotab " HELIOTAB_VERSION
                         "\n"
                         "Copyright (C) 2026 The HELIOTAB authors\n"
                         "License MIT: <https://opensource.org/licenses/MIT>\n"
                         "This is free software: you are free to change and redistribute it.\n"
                         "There is NO WARRANTY, to the extent permitted by law.\n");
}

TEST(InfoWords, HelpGivesUsageWithEverySwitchAndItsRange) {
  const Answer answer = answerThroughPipe({"heliotab", "--help"});
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.text.rfind("Usage: heliotab ", 0), 0u) << answer.text;
  for (const char* line : {"/dDAY      day of the month, 1 to 31", "/mMONTH    month, 1 to 12",
                           "/yYEAR     last two digits of the year, 81 to 99",
                           "/nLAT      latitude north, DD.MMSS, 0 to just under 89.9999",
                           "/sLAT      latitude south, DD.MMSS, 0 to just under 89.9999",
                           "/wLONG     longitude west, DDD.MMSS, 0 to 179.9999",
                           "/eLONG     longitude east, DDD.MMSS, 0 to 179.9999",
                           "/?         show the about and help pages"}) {
    EXPECT_NE(answer.text.find(line), std::string::npos) << line;
  }
}

TEST(InfoWords, HelpIsPlainTextThatFitsTheScreenWidth) {
  const std::string text = answerThroughPipe({"heliotab", "--help"}).text;
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank: " << line;
    for (const char c : line) {
      EXPECT_TRUE(c >= ' ' && c <= '~') << "not printable ASCII: " << line;
    }
  }
}

TEST(InfoWords, AnyOtherCommandLineIsLeftToTheRun) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"heliotab"},
      {"heliotab", "--help", "/d21"},
      {"heliotab", "/d21", "--version"},
      {"heliotab", "--version", "--help"},
      {"heliotab", "--HELP"},
      {"heliotab", "-h"},
      {"heliotab", "--versions"},
      {"heliotab", "--help "},
      {"heliotab", "?"},
      {"heliotab", "/?"},
      {"heliotab", ""},
  };
  for (const auto& words : cases) {
    std::string shown;
    for (const std::string_view word : words) {
      shown += "[" + std::string(word) + "]";
    }
    const Answer answer = answerThroughPipe(words);
    EXPECT_FALSE(answer.status.has_value()) << shown;
    EXPECT_EQ(answer.text, "") << shown;
  }
}

}  // namespace
}  // namespace heliotab
