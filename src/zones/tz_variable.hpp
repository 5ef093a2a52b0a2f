// The TZ variable read as the C library reads it: unset, a zone of the time-zone database, a
// zone file's path, or a POSIX rule such as EST5EDT,M3.2.0,M11.1.0. Anything else is no clock,
// and the table command says so instead of running on UTC under the variable's name.
#pragma once

#include <string>
#include <string_view>

namespace heliotab::zones {

enum class TzForm { kUnset, kEmpty, kZoneName, kPath, kRule, kNone };

struct TzValue {
  TzForm form = TzForm::kUnset;
  std::string text;  // the value less the leading ':' the C library allows
};

// `raw` is getenv("TZ"), null when unset. A value that could name a database zone is kZoneName
// (whether it does is the database's to say); a valid rule is kRule.
TzValue readTzValue(const char* raw);

// A POSIX TZ rule: a name of three letters or more (or <+0545>), an offset within 14 hours, and
// optionally a daylight name, its offset and the dates of the change.
bool isPosixRule(std::string_view text);

}  // namespace heliotab::zones
