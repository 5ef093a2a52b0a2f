// Gregorian calendar dates: checking a date, and counting days to and
// from one so that a walk of several days can name the date of every row.
#pragma once

#include <string>
#include <string_view>

namespace heliotab::calendar {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;

  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Whether the day exists in the Gregorian calendar (1900 is not a leap year, 2000 is).
bool isValidDate(const CivilDate& date);

// Days since 1970-01-01 (negative before it), and back.
long daysFromCivil(const CivilDate& date);
CivilDate civilFromDays(long days);

// The date `days` days after (or before) `date`.
CivilDate addDays(const CivilDate& date, long days);

// YYYY-MM-DD.
std::string isoDateText(const CivilDate& date);

// The YYYY-MM-DD of the dates of a run of rows, written again only when the date changes.
class IsoDateCache {
 public:
  std::string_view textOf(const CivilDate& date);

 private:
  CivilDate shown;
  bool filled = false;
  std::string text;
};

}  // namespace heliotab::calendar
