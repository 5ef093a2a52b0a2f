// The lines a sun-path chart draws, each computed from the sun model at the moments it stands
// for: a date's path at the moments of that date's rows, and an hour line at one clock reading
// (or one hour of apparent solar time) on dates through the year. Nothing here holds more than
// the line it returns.
#pragma once

#include <vector>

#include "almanac/day_events.hpp"
#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"
#include "chart/chart_request.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::chart {

using almanac::UtcMoment;

struct SkyPoint {
  UtcMoment moment;
  double azimuth = 0.0;    // degrees from north through east, 0..360
  double elevation = 0.0;  // degrees, geometric (without refraction), as the rows' elevation
  int clockMinutes = 0;    // the zone clock's minutes after midnight at the moment
};

using SkyLine = std::vector<SkyPoint>;

// The first moment at or after the zone clock's reading `minutes` after the date's midnight.
UtcMoment clockMoment(const zones::TimeZone& zone, const calendar::CivilDate& date, long minutes);

// The moment on the date when local apparent solar time at the place reads `minutes` after
// midnight: when the sun's hour angle is (minutes / 4 - 180) degrees.
UtcMoment solarMoment(const almanac::SunModel& model, const almanac::Place& place,
                      const calendar::CivilDate& date, long minutes);

SkyPoint sightPoint(const almanac::SunModel& model, const almanac::Place& place,
                    const zones::TimeZone& zone, UtcMoment moment);

// The date's path at its rows' moments.
SkyLine datePath(const almanac::SunModel& model, const almanac::Place& place,
                 const zones::TimeZone& zone, const calendar::CivilDate& date,
                 const zones::ClockRange& range);

// Where the sun is still up at the end of the date's rows (a day without sunset, or one whose
// sunset comes after midnight): the step from the last row to the next date's first, so that
// the path goes on across midnight and a day without sunset closes. Empty where the rows do not
// run to the end of the date or the sun is down then.
SkyLine midnightStep(const almanac::SunModel& model, const almanac::Place& place,
                     const zones::TimeZone& zone, const calendar::CivilDate& date,
                     const zones::ClockRange& range, const SkyLine& path);

// The steps from a path's rows to the sunrise and sunset of its date and the next (whose
// sunset may come just after midnight) where the rows stop short of the event: from the nearest
// row above the horizon on the sunny side, within two hours, to the sun's place at the event,
// a little under the horizon (the events are apparent, the rows geometric). Where the rows run
// past an event the path passes that place by itself and no step is made.
std::vector<SkyLine> eventSteps(const almanac::SunModel& model, const almanac::Place& place,
                                const zones::TimeZone& zone, const SkyLine& path,
                                const std::vector<almanac::DayEvents>& days);

// The dates of a year that an hour line passes: the 1st, 6th, 11th, 16th, 21st and 26th of each
// month, so that it meets every date line of the 21st at one of its points, and the next
// year's January 1st, which closes the figure-eight.
std::vector<calendar::CivilDate> hourLineDates(int year);

// Where the dates of the second half of the year start in hourLineDates: at July 1st, the last
// point of the first half too.
inline constexpr std::size_t kSecondHalfStart = 36;

// The zone's standard offset in the year: the least offset its clock keeps, which summer time
// moves ahead.
std::chrono::seconds standardOffset(const zones::TimeZone& zone, int year);

// The hour line of `hour` (0..23) through the year, on the dates of hourLineDates: the hour of
// the zone's standard time, of apparent solar time, or of the zone's civil clock.
SkyLine hourLine(const almanac::SunModel& model, const almanac::Place& place,
                 const zones::TimeZone& zone, int year, int hour, HourClock clock);

// The date's events, found on the model's own sun in the zone's civil day.
almanac::DayEvents eventsOnDate(const almanac::SunModel& model, const almanac::Place& place,
                                const zones::TimeZone& zone, const calendar::CivilDate& date);

}  // namespace heliotab::chart
