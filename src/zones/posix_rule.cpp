// Reading and evaluating POSIX TZ rules.
#include "zones/posix_rule.hpp"

#include <cstddef>
#include <utility>

#include "calendar/civil_date.hpp"

namespace heliotab::zones {
namespace {

// Tests plain ASCII ranges, here and in isLetter, so the program's locale cannot change which
// rules parse.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A reader over the rule's text: each step takes what it knows from the front or fails.
struct RuleReader {
  // A view, not a copy: the characters must outlive the reader. A failed step does not move `at`
  // back, so the caller has to give up on the whole rule.
  std::string_view text;
  std::size_t at = 0;

  bool done() const { return at == text.size(); }
  // The end of the text reads as '\0', which is no letter, digit or sign, so the scanning loops
  // stop there without a bounds check of their own.
  char peek() const { return done() ? '\0' : text[at]; }
  bool take(char c) {
    if (peek() != c) {
      return false;
    }
    ++at;
    return true;
  }

  // Takes a zone abbreviation of three or more characters and discards it. The bare form has
  // letters only; digits and signs need angle brackets, as in <+0530>, or they would run into the
  // offset that follows.
  bool name() {
    const std::size_t start = at;
    if (take('<')) {
      while (isLetter(peek()) || isDigit(peek()) || peek() == '+' || peek() == '-') {
        ++at;
      }
      // The opening bracket is not counted in the three.
      return at - start - 1 >= 3 && take('>');
    }
    while (isLetter(peek())) {
      ++at;
    }
    return at - start >= 3;
  }

  // Up to `width` digits, at least one, as a number.
  bool number(int width, long& value) {
    value = 0;
    int count = 0;
    // Digits past `width` stay in the text for the next step, which then refuses them.
    while (count < width && isDigit(peek())) {
      value = value * 10 + (text[at++] - '0');
      ++count;
    }
    return count > 0;
  }

  // [+-]hh[:mm[:ss]] in seconds, at most `largestHours` either way.
  bool time(long largestHours, long& seconds) {
    const long sign = take('-') ? -1 : (take('+'), 1);
    long hours = 0;
    long minutes = 0;
    long secs = 0;
    if (!number(largestHours > 99 ? 3 : 2, hours)) {
      return false;
    }
    if (take(':') && (!number(2, minutes) || minutes > 59)) {
      return false;
    }
    if (take(':') && (!number(2, secs) || secs > 59)) {
      return false;
    }
    seconds = sign * (hours * 3600 + minutes * 60 + secs);
    // The limit covers the whole sum: with 14 hours, 14:00 passes and 14:00:01 does not.
    return hours * 3600 + minutes * 60 + secs <= largestHours * 3600;
  }

  // Jn, n or Mm.w.d, then an optional /time.
  bool day(RuleDay& day) {
    long value = 0;
    if (take('J')) {
      day.kind = RuleDay::Kind::kJulianNoLeap;
      if (!number(3, value) || value < 1 || value > 365) {
        return false;
      }
      day.day = static_cast<int>(value);
    } else if (take('M')) {
      long week = 0;
      long weekday = 0;
      if (!number(2, value) || value < 1 || value > 12 || !take('.') || !number(1, week) ||
          week < 1 || week > 5 || !take('.') || !number(1, weekday) || weekday > 6) {
        return false;
      }
      day = {RuleDay::Kind::kMonthWeekDay, static_cast<int>(weekday), static_cast<int>(value),
             static_cast<int>(week), 7200};
    } else {
      day.kind = RuleDay::Kind::kJulian;
      if (!number(3, value) || value > 365) {
        return false;
      }
      day.day = static_cast<int>(value);
    }
    // Without a /time, the J and n forms keep the seconds the caller put in `day`, so it must
    // arrive holding the default 7200. The time may be negative or exceed 24 hours, moving the
    // change to another date.
    return !take('/') || time(167, day.seconds);
  }
};

bool isLeap(long year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days since 1970 of the rule's day in `year`.
long dayOf(const RuleDay& day, long year) {
  const long january = calendar::daysFromCivil({static_cast<int>(year), 1, 1});
  switch (day.kind) {
    case RuleDay::Kind::kJulianNoLeap:
      // J60 is March 1 in every year, so from there on a leap year needs one day more.
      return january + day.day - 1 + (isLeap(year) && day.day >= 60 ? 1 : 0);
    case RuleDay::Kind::kJulian:
      return january + day.day;
    case RuleDay::Kind::kMonthWeekDay:
      break;
  }
  const long first = calendar::daysFromCivil({static_cast<int>(year), day.month, 1});
  const long weekday = ((first + 4) % 7 + 7) % 7;  // 1970-01-01 was a Thursday
  // The first such weekday of the month, then whole weeks. M3.2.0 in 2024: March 1 is a Friday
  // (5), so the first Sunday is 2 days on, March 3, and week 2 gives March 10.
  long date = first + ((day.day - weekday) % 7 + 7) % 7 + 7L * (day.week - 1);
  const int nextMonth = day.month == 12 ? 1 : day.month + 1;
  const long next =
      calendar::daysFromCivil({static_cast<int>(day.month == 12 ? year + 1 : year), nextMonth, 1});
  // Week 5 can run past the month's end: M10.5.0 in 2024 first gives November 3, then steps back
  // to October 27.
  while (date >= next) {
    date -= 7;
  }
  return date;
}

// Keeps its own name and rule. Only the offset is computed here; momentsOf hands the zone itself
// to momentsFromOffsets, which works from offsetAt.
class RuleZone final : public TimeZone {
 public:
  RuleZone(std::string name, const PosixRule& rule) : name_(std::move(name)), rule_(rule) {}
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    return std::chrono::seconds{ruleOffsetAt(rule_, moment.time_since_epoch().count())};
  }
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    return momentsFromOffsets(*this, local);
  }

 private:
  std::string name_;
  PosixRule rule_;
};

}  // namespace

std::unique_ptr<TimeZone> ruleZone(std::string name, const PosixRule& rule) {
  return std::make_unique<RuleZone>(std::move(name), rule);
}

std::optional<PosixRule> parsePosixRule(std::string_view text) {
  RuleReader reader{text};
  PosixRule rule;
  long west = 0;
  if (!reader.name() || !reader.time(14, west)) {
    return std::nullopt;
  }
  // The text counts hours west of Greenwich as positive, the rule counts east: EST5 becomes
  // -18000.
  rule.standardOffset = -west;
  if (reader.done()) {
    return rule;
  }
  if (!reader.name()) {
    return std::nullopt;
  }
  rule.daylight = true;
  // One hour ahead of standard time unless the text gives an offset: EST5EDT gets -14400.
  rule.daylightOffset = rule.standardOffset + 3600;
  if (reader.peek() != ',' && !reader.done()) {
    if (!reader.time(14, west)) {
      return std::nullopt;
    }
    rule.daylightOffset = -west;
  }
  // Set before the dates are read, since they serve when the text ends here and also supply the
  // 02:00 default to day().
  rule.start = {RuleDay::Kind::kMonthWeekDay, 0, 3, 2, 7200};
  rule.end = {RuleDay::Kind::kMonthWeekDay, 0, 11, 1, 7200};
  if (reader.done()) {
    return rule;
  }
  // Both dates or neither, and nothing may follow them.
  if (!reader.take(',') || !reader.day(rule.start) || !reader.take(',') || !reader.day(rule.end) ||
      !reader.done()) {
    return std::nullopt;
  }
  return rule;
}

long ruleOffsetAt(const PosixRule& rule, std::int64_t utcSeconds) {
  if (!rule.daylight) {
    return rule.standardOffset;
  }
  const std::int64_t local = utcSeconds + rule.standardOffset;
  // Rounds down, so that a second before 1970 falls on day -1 and not on day 0.
  const long days = static_cast<long>(local >= 0 ? local / 86400 : (local - 86399) / 86400);
  // The year is taken on the standard-time clock, and both changes are worked out for that year
  // alone.
  const long year = calendar::civilFromDays(days).year;
  // Each change is written in the clock in force just before it, hence the different offsets. For
  // EST5EDT, 02:00 is 07:00 UTC at the start and 06:00 UTC at the end.
  const std::int64_t start =
      std::int64_t{dayOf(rule.start, year)} * 86400 + rule.start.seconds - rule.standardOffset;
  const std::int64_t end =
      std::int64_t{dayOf(rule.end, year)} * 86400 + rule.end.seconds - rule.daylightOffset;
  // Where the start comes later in the year than the end, as in the southern hemisphere, daylight
  // time spans the new year and standard time is the stretch between end and start.
  const bool daylight = start < end ? utcSeconds >= start && utcSeconds < end
                                    : !(utcSeconds >= end && utcSeconds < start);
  return daylight ? rule.daylightOffset : rule.standardOffset;
}

}  // namespace heliotab::zones
