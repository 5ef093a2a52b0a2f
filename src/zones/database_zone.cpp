// Zones of the system's tzdata, read through the zone library (date/tz.h on the OS database).
#include <date/tz.h>

#include <exception>
#include <utility>

#include "zones/zone_database.hpp"

namespace heliotab::zones {
namespace {

class DatabaseZone final : public TimeZone {
 public:
  explicit DatabaseZone(const date::time_zone* zone) : zone_(zone), name_(zone->name()) {}
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    return zone_->get_info(moment).offset;
  }
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    const date::local_seconds reading{local.time_since_epoch()};
    const date::local_info info = zone_->get_info(reading);
    const UtcMoment first{local.time_since_epoch() - info.first.offset};
    switch (info.result) {
      case date::local_info::unique:
        return {first};
      case date::local_info::ambiguous:
        return {first, UtcMoment{local.time_since_epoch() - info.second.offset}};
      default:
        return {};
    }
  }

 private:
  const date::time_zone* zone_;
  std::string name_;
};

}  // namespace

std::unique_ptr<TimeZone> databaseZone(std::string_view name, std::string& error) {
  try {
    return std::make_unique<DatabaseZone>(date::locate_zone(name));
  } catch (const std::exception&) {
    error = "a zone of the time-zone database (such as Europe/London)";
    return nullptr;
  }
}

}  // namespace heliotab::zones
