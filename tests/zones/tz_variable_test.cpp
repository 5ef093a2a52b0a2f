// The TZ variable's forms, read without the C library: what could name a database zone, a path,
// a POSIX rule within 14 hours, and everything else, which names no clock.
#include <gtest/gtest.h>

#include "zones/tz_variable.hpp"

namespace heliotab::zones {
namespace {

TEST(TzVariable, FormsOfTheValue) {
  struct Case {
    const char* value;
    TzForm form;
    const char* text;
  };
  // One leading colon is dropped before the value is sorted, so the text lacks it. Etc/GMT+5 ends
  // like a rule, yet counts as a name. A refused value still comes back whole in the text.
  const Case cases[] = {
      {"Europe/London", TzForm::kZoneName, "Europe/London"},
      {":Europe/London", TzForm::kZoneName, "Europe/London"},
      {"Etc/GMT+5", TzForm::kZoneName, "Etc/GMT+5"},
      {"/usr/share/zoneinfo/UTC", TzForm::kPath, "/usr/share/zoneinfo/UTC"},
      {":/etc/passwd", TzForm::kPath, "/etc/passwd"},
      {"EST5EDT,M3.2.0,M11.1.0", TzForm::kRule, "EST5EDT,M3.2.0,M11.1.0"},
      {"<+0545>-5:45", TzForm::kRule, "<+0545>-5:45"},
      {"", TzForm::kEmpty, ""},
      {"../etc/passwd", TzForm::kNone, "../etc/passwd"},
      {"Europe/\x1b[2J", TzForm::kNone, "Europe/\x1b[2J"},
      {"\xff\xfe", TzForm::kNone, "\xff\xfe"},
  };
  for (const Case& c : cases) {
    const TzValue value = readTzValue(c.value);
    EXPECT_EQ(value.form, c.form) << c.value;
    EXPECT_EQ(value.text, c.text) << c.value;
  }
  // A null pointer is what getenv gives for a variable that is not set, kept apart from one set to
  // an empty string.
  EXPECT_EQ(readTzValue(nullptr).form, TzForm::kUnset);
}

TEST(TzVariable, PosixRules) {
  // POSIX offsets count westward, so UTC-14 is 14 hours ahead of UTC. The dates of the change may
  // be left out, and a change's time may be negative or pass 24 hours, as in 300/-1:30 and
  // J365/25.
  for (const char* rule : {"UTC0", "EST5", "UTC+14", "UTC-14", "IST-5:30", "NPT-5:45:00", "EST5EDT",
                           "EST5EDT4,M3.2.0/2,M11.1.0/2", "AEST-10AEDT,M10.1.0,M4.1.0/3", "<-03>3",
                           "XXX3YYY,J60,300/-1:30", "WART4WARST,J1/0,J365/25"}) {
    EXPECT_TRUE(isPosixRule(rule)) << rule;
  }
  // Most rows break a single limit: 14:01 is a minute too far, ES5 has too short a name, weeks end
  // at 5, weekdays at 6, and J days start at 1.
  for (const char* text :
       {"UTC+25", "UTC+14:01", "UTC-15", "EST", "ES5", "Mars/Base", "EST5EDT,",
        "EST5EDT,M13.1.0,M11.1.0", "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,M3.2.7,M11.1.0",
        "EST5EDT,J0,J365", "EST5:60", "<ab>5", "EST5EDT,M3.2.0", "EST5 EDT", ""}) {
    EXPECT_FALSE(isPosixRule(text)) << text;
  }
}

}  // namespace
}  // namespace heliotab::zones
