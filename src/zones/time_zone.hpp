// A place's clock: the offset from UTC at each moment and the moments a local clock reading
// names. Computations take UTC moments; a zone is met only at the edge, where a civil date,
// --from and --to are read and where times are printed.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "almanac/day_events.hpp"
#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"

namespace heliotab::zones {

using almanac::UtcMoment;
using LocalMoment = std::chrono::local_seconds;

class TimeZone {
 public:
  virtual ~TimeZone() = default;
  // The name as the user gave it or as the rule names it: "Europe/London", "UTC", "GMT-5".
  virtual const std::string& name() const = 0;
  // Added to UTC gives the zone's clock (east positive), at `moment`.
  virtual std::chrono::seconds offsetAt(UtcMoment moment) const = 0;
  // The moments whose clock reads `local`, earliest first: one, two in a repeated hour, none in
  // a skipped one.
  virtual std::vector<UtcMoment> momentsOf(LocalMoment local) const = 0;
};

// A clock that keeps one offset all year. `name` is what headers and json call it.
std::unique_ptr<TimeZone> fixedZone(std::string name, std::chrono::seconds offset);

// The moments whose clock reads `local`, for a zone that knows only its offsets: the offsets in
// force a day either side are the only candidates, and a reading names a moment under an offset
// when that offset is in force at that moment.
std::vector<UtcMoment> momentsFromOffsets(const TimeZone& zone, LocalMoment local);

// The zone clock's reading at `moment`.
LocalMoment localOf(const TimeZone& zone, UtcMoment moment);

// The first moment at or after `local` on the zone's clock: the reading itself when it exists
// (the earlier of two in a repeated hour), else the moment the clock jumps past it.
UtcMoment firstMomentFrom(const TimeZone& zone, LocalMoment local);

// The civil date's span in `zone`: from the first moment its clock reads that date to the first
// moment it reads the next. A date whose midnight is skipped starts at the first moment after.
almanac::DaySpan daySpanOf(const TimeZone& zone, const calendar::CivilDate& date);

// Whether the zone's clock reads the date at all (Apia's skipped 2011-12-30 it does not). Dates
// with no change of offset near them are answered without looking further.
bool dateOnTheClock(const TimeZone& zone, const calendar::CivilDate& date);

// The calendar date the zone's clock reads at `moment`.
calendar::CivilDate dateAt(const TimeZone& zone, UtcMoment moment);

}  // namespace heliotab::zones
