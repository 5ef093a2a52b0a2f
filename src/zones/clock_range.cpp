// The rows' moments of a date on a zone's clock.
#include "zones/clock_range.hpp"

#include <chrono>

namespace heliotab::zones {
namespace {

// The last moment whose clock reads `local` or earlier: the later of two in a repeated hour,
// the last second before the jump in a skipped one.
UtcMoment lastMomentUpTo(const TimeZone& zone, LocalMoment local) {
  const std::vector<UtcMoment> moments = zone.momentsOf(local);
  if (!moments.empty()) {
    return moments.back();
  }
  return firstMomentFrom(zone, local) - std::chrono::seconds{1};
}

}  // namespace

std::vector<UtcMoment> rowMomentsOf(const TimeZone& zone, const calendar::CivilDate& date,
                                    const ClockRange& range) {
  using std::chrono::seconds;
  const LocalMoment midnight{std::chrono::days{calendar::daysFromCivil(date)}};
  const UtcMoment first = firstMomentFrom(zone, midnight + seconds{range.fromSeconds});
  const UtcMoment last = range.toSeconds
                             ? lastMomentUpTo(zone, midnight + seconds{*range.toSeconds})
                             : daySpanOf(zone, date).end - seconds{1};
  const seconds step{60L * range.stepMinutes};
  std::vector<UtcMoment> moments;
  if (last >= first) {
    moments.reserve(static_cast<std::size_t>((last - first) / step + 1));
  }
  for (UtcMoment moment = first; moment <= last; moment += step) {
    moments.push_back(moment);
  }
  return moments;
}

}  // namespace heliotab::zones
