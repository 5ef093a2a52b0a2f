// Dates, clock readings, offsets and moments in ISO 8601, written straight into a text:
// 2026-12-25, 07:00, 07:00:00, -05:00, 2026-12-25T07:00:00-05:00 and 2026-12-25T12:00:00Z; and
// lengths of time as 9:15:02. Every HH:MM, HH:MM:SS and ±HH:MM the program writes is made here.
#pragma once

#include <string>

namespace heliotab::text {

// A clock reading: a date and the time of day on it, to the second.
struct DateTimeFields {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// YYYY-MM-DD, as "%04d-%02d-%02d" writes it (a year beyond four digits or below zero too).
void appendIsoDate(std::string& out, int year, int month, int day);
// HH:MM:SS, each at least two digits.
void appendClockTime(std::string& out, int hour, int minute, int second);
// HH:MM, each at least two digits.
void appendHourMinute(std::string& out, int hour, int minute);
// HH:MM of a count of minutes after midnight.
std::string hourMinuteText(int minuteOfDay);
// HH:MM:SS of a second of the day.
std::string clockTimeText(long secondOfDay);
// The offset from UTC as +HH:MM (east positive), or +HH:MM:SS when it has seconds; zero is
// "+00:00".
void appendUtcOffset(std::string& out, int offsetSeconds);
// The same, as a text of its own.
std::string utcOffsetText(long offsetSeconds);
// The offset as a chart's words write it, its seconds dropped: +05:45 or \u221205:00 (a minus
// sign, not a hyphen), hours and minutes.
std::string displayOffsetText(long offsetSeconds);
// A length of time as H:MM:SS, the hours unpadded and as many as it has: "9:15:02", "26:00:00".
void appendDuration(std::string& out, long seconds);
// A clock reading with its offset: 2026-12-25T07:00:00-05:00.
void appendIsoDateTime(std::string& out, const DateTimeFields& local, int offsetSeconds);
// A reading of UTC itself: 2026-12-25T12:00:00Z.
void appendIsoDateTimeUtc(std::string& out, const DateTimeFields& utc);

}  // namespace heliotab::text
