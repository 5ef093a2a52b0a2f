// The moments of a date's rows: from the first moment the zone's clock reads --from on the date,
// in steps of UTC, to the last moment it reads --to, or to the end of the date. A day with a
// clock change has 23 or 25 hours of them; a repeated hour has both of its moments.
#pragma once

#include <optional>
#include <vector>

#include "calendar/civil_date.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::zones {

struct ClockRange {
  int fromSeconds = 0;           // zone time on each date
  std::optional<int> toSeconds;  // none: to the end of the date, the next midnight excluded
  int stepMinutes = 15;
};

std::vector<UtcMoment> rowMomentsOf(const TimeZone& zone, const calendar::CivilDate& date,
                                    const ClockRange& range);

}  // namespace heliotab::zones
