// Day counts through the proleptic Gregorian calendar, in eras of 400 years.
#include "calendar/civil_date.hpp"

#include "text/iso_time.hpp"

namespace heliotab::calendar {

bool isValidDate(const CivilDate& date) {
  if (date.month < 1 || date.month > 12 || date.day < 1) {
    return false;
  }
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const int last = kMonthDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  return date.day <= last;
}

long daysFromCivil(const CivilDate& date) {
  const long y = date.month <= 2 ? date.year - 1 : date.year;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yearOfEra = y - era * 400;
  const long shiftedMonth = date.month > 2 ? date.month - 3 : date.month + 9;
  const long dayOfYear = (153 * shiftedMonth + 2) / 5 + date.day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long days) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long dayOfEra = days - era * 146097;
  const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long shiftedMonth = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

CivilDate addDays(const CivilDate& date, long days) {
  return civilFromDays(daysFromCivil(date) + days);
}

std::string isoDateText(const CivilDate& date) {
  std::string text;
  text::appendIsoDate(text, date.year, date.month, date.day);
  return text;
}

std::string_view IsoDateCache::textOf(const CivilDate& date) {
  if (!filled || date != shown) {
    text.clear();
    text::appendIsoDate(text, date.year, date.month, date.day);
    shown = date;
    filled = true;
  }
  return text;
}

}  // namespace heliotab::calendar
