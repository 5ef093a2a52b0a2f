// The system's own clock through the C library: localtime_r reads the TZ variable, else the
// system's zone, whatever form TZ takes.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "zones/zone_database.hpp"

namespace heliotab::zones {
namespace {

// The name headers give it: TZ's value, else the zone /etc/localtime links to, else "local".
std::string systemZoneName() {
  const char* tz = std::getenv("TZ");
  if (tz != nullptr && *tz != '\0') {
    return tz[0] == ':' ? std::string(tz + 1) : std::string(tz);
  }
  std::array<char, 256> target{};
  const ssize_t n = ::readlink("/etc/localtime", target.data(), target.size() - 1);
  if (n > 0) {
    const std::string path(target.data(), static_cast<std::size_t>(n));
    const std::size_t at = path.find("zoneinfo/");
    if (at != std::string::npos) {
      return path.substr(at + 9);
    }
  }
  return "local";
}

class SystemZone final : public TimeZone {
 public:
  SystemZone() : name_(systemZoneName()) { ::tzset(); }
  const std::string& name() const override { return name_; }
  std::chrono::seconds offsetAt(UtcMoment moment) const override {
    const time_t t = static_cast<time_t>(moment.time_since_epoch().count());
    struct tm local {};
    if (::localtime_r(&t, &local) == nullptr) {
      return std::chrono::seconds{0};
    }
    return std::chrono::seconds{local.tm_gmtoff};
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

std::unique_ptr<TimeZone> systemZone() {
  return std::make_unique<SystemZone>();
}

}  // namespace heliotab::zones
