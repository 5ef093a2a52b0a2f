// Two-digit fields from a table of pairs; anything outside the plain ranges goes through the
// general integer text, so every value is written as printf's zero-padded fields would.
#include "text/iso_time.hpp"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace heliotab::text {
namespace {

constexpr char kPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// `value` with at least `digits` digits, zeros after any sign, as "%0*d" writes it.
void appendPadded(std::string& out, int value, int digits) {
  char text[16];
  char* const end = std::to_chars(text, text + sizeof text, value).ptr;
  const char* first = text;
  if (value < 0) {
    out.push_back('-');
    ++first;
  }
  for (long shown = end - text; shown < digits; ++shown) {
    out.push_back('0');
  }
  out.append(first, static_cast<std::size_t>(end - first));
}

void appendTwo(std::string& out, int value) {
  if (value >= 0 && value <= 99) {
    out.append(kPairs + 2 * value, 2);
  } else {
    appendPadded(out, value, 2);
  }
}

bool isPair(int value) {
  return value >= 0 && value <= 99;
}

char* putPair(char* at, int value) {
  std::memcpy(at, kPairs + 2 * value, 2);
  return at + 2;
}

// The fields in their plain ranges, which are written into one buffer and appended at once.
bool isPlainDate(int year, int month, int day) {
  return year >= 0 && year <= 9999 && isPair(month) && isPair(day);
}
bool isPlainTime(int hour, int minute, int second) {
  return isPair(hour) && isPair(minute) && isPair(second);
}

char* putDate(char* at, int year, int month, int day) {
  at = putPair(at, year / 100);
  at = putPair(at, year % 100);
  *at++ = '-';
  at = putPair(at, month);
  *at++ = '-';
  return putPair(at, day);
}

char* putTime(char* at, int hour, int minute, int second) {
  at = putPair(at, hour);
  *at++ = ':';
  at = putPair(at, minute);
  *at++ = ':';
  return putPair(at, second);
}

// An offset below 100 hours: +HH:MM, and :SS when it has seconds.
bool isPlainOffset(int offsetSeconds) {
  return offsetSeconds > -360000 && offsetSeconds < 360000;
}

char* putOffset(char* at, int offsetSeconds) {
  *at++ = offsetSeconds < 0 ? '-' : '+';
  const int magnitude = std::abs(offsetSeconds);
  at = putPair(at, magnitude / 3600);
  *at++ = ':';
  at = putPair(at, magnitude / 60 % 60);
  if (magnitude % 60 != 0) {
    *at++ = ':';
    at = putPair(at, magnitude % 60);
  }
  return at;
}

}  // namespace

void appendIsoDate(std::string& out, int year, int month, int day) {
  if (isPlainDate(year, month, day)) {
    char text[10];
    out.append(text, static_cast<std::size_t>(putDate(text, year, month, day) - text));
    return;
  }
  if (year >= 0 && year <= 9999) {
    out.append(kPairs + 2 * (year / 100), 2);
    out.append(kPairs + 2 * (year % 100), 2);
  } else {
    appendPadded(out, year, 4);
  }
  out.push_back('-');
  appendTwo(out, month);
  out.push_back('-');
  appendTwo(out, day);
}

void appendClockTime(std::string& out, int hour, int minute, int second) {
  if (isPlainTime(hour, minute, second)) {
    char text[8];
    out.append(text, static_cast<std::size_t>(putTime(text, hour, minute, second) - text));
    return;
  }
  appendTwo(out, hour);
  out.push_back(':');
  appendTwo(out, minute);
  out.push_back(':');
  appendTwo(out, second);
}

void appendUtcOffset(std::string& out, int offsetSeconds) {
  if (isPlainOffset(offsetSeconds)) {
    char text[9];
    out.append(text, static_cast<std::size_t>(putOffset(text, offsetSeconds) - text));
    return;
  }
  out.push_back(offsetSeconds < 0 ? '-' : '+');
  const int magnitude = std::abs(offsetSeconds);
  appendTwo(out, magnitude / 3600);
  out.push_back(':');
  appendTwo(out, magnitude / 60 % 60);
  if (magnitude % 60 != 0) {
    out.push_back(':');
    appendTwo(out, magnitude % 60);
  }
}

void appendHourMinute(std::string& out, int hour, int minute) {
  appendTwo(out, hour);
  out.push_back(':');
  appendTwo(out, minute);
}

std::string hourMinuteText(int minuteOfDay) {
  std::string text;
  appendHourMinute(text, minuteOfDay / 60, minuteOfDay % 60);
  return text;
}

std::string clockTimeText(long secondOfDay) {
  std::string text;
  appendClockTime(text, static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
  return text;
}

std::string utcOffsetText(long offsetSeconds) {
  std::string text;
  appendUtcOffset(text, static_cast<int>(offsetSeconds));
  return text;
}

std::string displayOffsetText(long offsetSeconds) {
  std::string text = offsetSeconds < 0 ? "\xE2\x88\x92" : "+";
  const long minutes = std::labs(offsetSeconds) / 60;
  appendHourMinute(text, static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
  return text;
}

void appendDuration(std::string& out, long seconds) {
  char text[24];
  out.append(text, static_cast<std::size_t>(
                       std::to_chars(text, text + sizeof text, seconds / 3600).ptr - text));
  out.push_back(':');
  appendTwo(out, static_cast<int>(seconds / 60 % 60));
  out.push_back(':');
  appendTwo(out, static_cast<int>(seconds % 60));
}

void appendIsoDateTime(std::string& out, const DateTimeFields& local, int offsetSeconds) {
  if (isPlainDate(local.year, local.month, local.day) &&
      isPlainTime(local.hour, local.minute, local.second) && isPlainOffset(offsetSeconds)) {
    char text[32];
    char* at = putDate(text, local.year, local.month, local.day);
    *at++ = 'T';
    at = putTime(at, local.hour, local.minute, local.second);
    at = putOffset(at, offsetSeconds);
    out.append(text, static_cast<std::size_t>(at - text));
    return;
  }
  appendIsoDate(out, local.year, local.month, local.day);
  out.push_back('T');
  appendClockTime(out, local.hour, local.minute, local.second);
  appendUtcOffset(out, offsetSeconds);
}

void appendIsoDateTimeUtc(std::string& out, const DateTimeFields& utc) {
  if (isPlainDate(utc.year, utc.month, utc.day) && isPlainTime(utc.hour, utc.minute, utc.second)) {
    char text[24];
    char* at = putDate(text, utc.year, utc.month, utc.day);
    *at++ = 'T';
    at = putTime(at, utc.hour, utc.minute, utc.second);
    *at++ = 'Z';
    out.append(text, static_cast<std::size_t>(at - text));
    return;
  }
  appendIsoDate(out, utc.year, utc.month, utc.day);
  out.push_back('T');
  appendClockTime(out, utc.hour, utc.minute, utc.second);
  out.push_back('Z');
}

}  // namespace heliotab::text
