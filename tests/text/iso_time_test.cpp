// Dates, clock times and moments in ISO 8601, against the C library's zero-padded fields.
#include "text/iso_time.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace heliotab::text {
namespace {

TEST(IsoTime, MomentsWithTheirOffsets) {
  struct Case {
    DateTimeFields fields;
    int offsetSeconds;
    const char* text;
  };
  const Case cases[] = {
      {{2026, 12, 25, 7, 0, 0}, -5 * 3600, "2026-12-25T07:00:00-05:00"},
      {{2026, 3, 29, 2, 0, 0}, 3600, "2026-03-29T02:00:00+01:00"},
      {{2026, 6, 1, 23, 59, 59}, 5 * 3600 + 45 * 60, "2026-06-01T23:59:59+05:45"},
      {{2026, 1, 1, 0, 0, 0}, 10 * 3600 + 30 * 60, "2026-01-01T00:00:00+10:30"},
      {{1901, 1, 1, 0, 0, 0}, 0, "1901-01-01T00:00:00+00:00"},
      // A local mean time keeps its seconds.
      {{1901, 1, 1, 0, 0, 0}, -(44 * 60 + 30), "1901-01-01T00:00:00-00:44:30"},
      // Fields beyond their plain ranges are written as printf's zero-padded fields would.
      {{12345, 1, 2, 3, 4, 5}, 3600, "12345-01-02T03:04:05+01:00"},
      {{-44, 3, 15, 12, 0, 0}, 0, "-044-03-15T12:00:00+00:00"},
  };
  for (const Case& c : cases) {
    std::string text;
    appendIsoDateTime(text, c.fields, c.offsetSeconds);
    EXPECT_EQ(text, c.text);
  }
  std::string utc = "utc ";
  appendIsoDateTimeUtc(utc, {2026, 12, 25, 12, 0, 0});
  EXPECT_EQ(utc, "utc 2026-12-25T12:00:00Z");
  std::string far;
  appendIsoDateTimeUtc(far, {10000, 12, 31, 23, 59, 59});
  EXPECT_EQ(far, "10000-12-31T23:59:59Z");
}

TEST(IsoTime, FieldsAreWhatPrintfWritesForAnyValue) {
  std::mt19937 random(8601);
  std::uniform_int_distribution<int> year(-20000, 20000);
  std::uniform_int_distribution<int> field(-120, 120);
  for (int i = 0; i < 20000; ++i) {
    const int y = i % 2 ? year(random) : 1800 + i % 400;
    const int a = field(random);
    const int b = i % 2 ? field(random) : i % 60;
    const int c = field(random);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%04d-%02d-%02d|%02d:%02d:%02d", y, a, b, c, a, b);
    std::string text;
    appendIsoDate(text, y, a, b);
    text += '|';
    appendClockTime(text, c, a, b);
    ASSERT_EQ(text, expected);
  }
}

TEST(IsoTime, ClockReadingsOffsetsAndLengths) {
  EXPECT_EQ(hourMinuteText(0), "00:00");
  EXPECT_EQ(hourMinuteText(7 * 60 + 5), "07:05");
  EXPECT_EQ(hourMinuteText(24 * 60), "24:00");
  EXPECT_EQ(clockTimeText(86399), "23:59:59");
  EXPECT_EQ(utcOffsetText(0), "+00:00");
  EXPECT_EQ(utcOffsetText(-(4 * 3600 + 56 * 60 + 2)), "-04:56:02");
  // The charts drop an offset's seconds and write a true minus.
  EXPECT_EQ(displayOffsetText(5 * 3600 + 45 * 60), "+05:45");
  EXPECT_EQ(displayOffsetText(-(4 * 3600 + 56 * 60 + 2)),
            "\xE2\x88\x92"
            "04:56");
  struct Case {
    long seconds;
    const char* text;
  };
  for (const Case& c :
       {Case{0, "0:00:00"}, Case{9 * 3600 + 15 * 60 + 2, "9:15:02"}, Case{26 * 3600, "26:00:00"}}) {
    std::string text = "day ";
    appendDuration(text, c.seconds);
    EXPECT_EQ(text, std::string("day ") + c.text) << c.seconds;
  }
}

}  // namespace
}  // namespace heliotab::text
