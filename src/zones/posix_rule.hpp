// A POSIX TZ rule such as EST5EDT,M3.2.0,M11.1.0 read into its parts and evaluated for any
// moment: the rule of the TZ variable where the zone library does not read it, and of a zone
// file's footer, which holds the clock beyond the file's last change.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "zones/time_zone.hpp"

namespace heliotab::zones {

// A day of the rule: Jn (1..365, February 29 never counted), n (0..365), or Mm.w.d (day d of
// week w of month m, week 5 the last), and the local time of the change on it.
struct RuleDay {
  enum class Kind { kJulianNoLeap, kJulian, kMonthWeekDay };
  Kind kind = Kind::kMonthWeekDay;
  int day = 0;  // Jn's n, n's n, or Mm.w.d's d
  int month = 0;
  int week = 0;
  long seconds = 7200;  // local time of the change, 02:00 by default
};

struct PosixRule {
  long standardOffset = 0;  // east positive, seconds
  bool daylight = false;
  long daylightOffset = 0;
  RuleDay start;  // into daylight time, in standard time
  RuleDay end;    // out of it, in daylight time
};

// The rule, or none when `text` is not one or an offset lies beyond 14 hours. A daylight name
// without dates takes the United States' dates (M3.2.0,M11.1.0), as the C libraries do.
std::optional<PosixRule> parsePosixRule(std::string_view text);

// The offset in force at `utcSeconds` (seconds since 1970 UTC).
long ruleOffsetAt(const PosixRule& rule, std::int64_t utcSeconds);

// The clock the rule keeps, under `name`.
std::unique_ptr<TimeZone> ruleZone(std::string name, const PosixRule& rule);

}  // namespace heliotab::zones
