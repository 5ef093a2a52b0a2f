// The system's own clock through the C library: localtime reads the TZ variable's rule or file,
// else the system's zone. The offset is the local reading less the moment, which
// every C library gives (tm_gmtoff is not everywhere).
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "calendar/civil_date.hpp"
#include "zones/zone_database.hpp"

namespace heliotab::zones {
namespace {

class SystemZone final : public TimeZone {
 public:
  explicit SystemZone(std::string name) : name_(std::move(name)) { ::tzset(); }
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    const time_t t = static_cast<time_t>(moment.time_since_epoch().count());
    struct tm local {};
#ifdef _WIN32
    if (::localtime_s(&local, &t) != 0) {
      return std::chrono::seconds{0};
    }
#else
    if (::localtime_r(&t, &local) == nullptr) {
      return std::chrono::seconds{0};
    }
#endif
    // The clock's reading as seconds since 1970 on its own count, less the moment's.
    const long days =
        calendar::daysFromCivil({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    // In 64 bits: a long has only 32 on Windows, which ends in 2038.
    const std::int64_t reading =
        std::int64_t{days} * 86400 + local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    return std::chrono::seconds{reading - static_cast<std::int64_t>(t)};
  }
  // The offsets in force a day either side are the only candidates: a reading names a moment
  // under an offset when that offset is in force at that moment.
  std::vector<UtcMoment> momentsOf(LocalMoment local) const override {
    const UtcMoment asUtc{local.time_since_epoch()};
    std::vector<UtcMoment> moments;
    for (const std::chrono::hours around :
         {std::chrono::hours{-26}, std::chrono::hours{0}, std::chrono::hours{26}}) {
      const std::chrono::seconds offset = offsetAt(asUtc + around);
      const UtcMoment moment = asUtc - offset;
      if (offsetAt(moment) == offset) {
        bool known = false;
        for (UtcMoment m : moments) {
          known = known || m == moment;
        }
        if (!known) {
          moments.push_back(moment);
        }
      }
    }
    std::sort(moments.begin(), moments.end());
    return moments;
  }

 private:
  std::string name_;
};

}  // namespace

std::unique_ptr<TimeZone> systemZone(std::string name) {
  return std::make_unique<SystemZone>(std::move(name));
}

}  // namespace heliotab::zones
