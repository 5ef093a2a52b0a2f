// Fixed-offset clocks, and the day spans and clock readings that every zone shares.
#include "zones/time_zone.hpp"

#include <utility>

#include "text/iso_time.hpp"

namespace heliotab::zones {
namespace {

class FixedZone final : public TimeZone {
 public:
  FixedZone(std::string name, std::chrono::seconds offset)
      : name_(std::move(name)), offset_(offset) {}
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment) const override { return offset_; }
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    return {UtcMoment{local.time_since_epoch() - offset_}};
  }

 private:
  std::string name_;
  std::chrono::seconds offset_;
};

}  // namespace

std::unique_ptr<TimeZone> fixedZone(std::string name, std::chrono::seconds offset) {
  return std::make_unique<FixedZone>(std::move(name), offset);
}

// The first moment at or after `local` on the zone's clock: the reading itself when it exists,
// else (in a skipped hour) the moment the clock jumps past it.
UtcMoment firstMomentFrom(const TimeZone& zone, LocalMoment local) {
  const std::vector<UtcMoment> moments = zone.momentsOf(local);
  if (!moments.empty()) {
    return moments.front();
  }
  // A gap: the offset before it, applied to the reading, lands after the jump; step back to
  // the first second the clock reads past the reading.
  const UtcMoment guess{local.time_since_epoch() -
                        zone.offsetAt(UtcMoment{local.time_since_epoch()})};
  UtcMoment moment = guess;
  while (localOf(zone, moment - std::chrono::seconds{1}) >= local) {
    moment -= std::chrono::seconds{1};
  }
  while (localOf(zone, moment) < local) {
    moment += std::chrono::seconds{1};
  }
  return moment;
}

LocalMoment localOf(const TimeZone& zone, UtcMoment moment) {
  return LocalMoment{moment.time_since_epoch() + zone.offsetAt(moment)};
}

almanac::DaySpan daySpanOf(const TimeZone& zone, const calendar::CivilDate& date) {
  using std::chrono::days;
  const LocalMoment midnight{days{calendar::daysFromCivil(date)}};
  return almanac::DaySpan{firstMomentFrom(zone, midnight),
                          firstMomentFrom(zone, midnight + days{1})};
}

std::string offsetText(std::chrono::seconds offset) {
  return text::utcOffsetText(static_cast<long>(offset.count()));
}

calendar::CivilDate dateAt(const TimeZone& zone, UtcMoment moment) {
  const auto local = localOf(zone, moment);
  return calendar::civilFromDays(
      static_cast<long>(std::chrono::floor<std::chrono::days>(local).time_since_epoch().count()));
}

}  // namespace heliotab::zones
