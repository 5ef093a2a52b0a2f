// From a --tz name to a zone: the names the program knows itself, then the database's.
#include "zones/zone_choice.hpp"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "arithmetic/notation.hpp"
#include "zones/data_file.hpp"
#include "zones/zone_database.hpp"
#include "zones/zone_grid.hpp"

namespace heliotab::zones {
namespace {

constexpr int kLargestOffsetHours = 14;
constexpr std::string_view kZoneGridFile = "zone_grid.bin";

int digitsValue(std::string_view text) {
  int value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

bool twoDigits(std::string_view text) {
  return text.size() == 2 && text[0] >= '0' && text[0] <= '9' && text[1] >= '0' && text[1] <= '9';
}

// "+HH:MM" or "-HH:MM", at most 14 hours either way.
std::unique_ptr<TimeZone> fixedOffsetZone(std::string_view name) {
  if (name.size() != 6 || (name[0] != '+' && name[0] != '-') || name[3] != ':' ||
      !twoDigits(name.substr(1, 2)) || !twoDigits(name.substr(4, 2))) {
    return nullptr;
  }
  const int hours = digitsValue(name.substr(1, 2));
  const int minutes = digitsValue(name.substr(4, 2));
  if (minutes > 59 || hours * 60 + minutes > kLargestOffsetHours * 60) {
    return nullptr;
  }
  const std::chrono::seconds offset{(name[0] == '-' ? -60 : 60) * (hours * 60 + minutes)};
  return fixedZone(std::string(name), offset);
}

}  // namespace

std::unique_ptr<TimeZone> pageZone(double longitude) {
  // The page counts west positive and subtracts its zone hours from GMT.
  const int westHours = arithmetic::truncateToInt16(-longitude / 15);
  const int eastHours = -westHours;
  std::string name =
      std::string("GMT") + (eastHours < 0 ? "-" : "+") + std::to_string(std::abs(eastHours));
  return fixedZone(std::move(name), std::chrono::hours{eastHours});
}

ZoneChoice placeZone(const ZonePlace& place) {
  ZoneChoice choice;
  choice.source = ZoneSource::kPlace;
  std::string name = place.zone;
  if (name.empty()) {
    std::string looked;
    const std::filesystem::path path = findDataFile(kZoneGridFile, looked);
    const std::optional<ZoneGrid> grid = path.empty() ? std::nullopt : ZoneGrid::open(path);
    if (!grid) {
      choice.error = "the zone boundaries " + std::string(kZoneGridFile) + " cannot be read (" +
                     (looked.empty() ? "not a zone grid" : "looked in " + looked) + ")";
      choice.expected = false;
      choice.value = "place";
      return choice;
    }
    name = std::string(grid->zoneAt(place.latitude, place.longitude));
    choice.source = ZoneSource::kBoundaries;
  }
  if (name.empty()) {
    // At sea: the hour of the longitude, a fixed offset whether or not the database is there.
    const long hours = std::lround(place.longitude / 15);
    choice.source = ZoneSource::kNautical;
    choice.zone = fixedZone(nauticalZoneName(place.longitude), std::chrono::hours{hours});
    return choice;
  }
  choice.zone = databaseZone(name, choice.error);
  if (!choice.zone) {
    const std::string fault = databaseFault();
    choice.error = fault.empty() ? choice.error : fault;
    choice.expected = fault.empty();
    choice.value = name;
  }
  return choice;
}

ZoneKind zoneKindOf(std::string_view name) {
  if (name == "place") {
    return ZoneKind::kPlace;
  }
  if (name == "UTC") {
    return ZoneKind::kUtc;
  }
  if (name == "local") {
    return ZoneKind::kLocal;
  }
  if (name == "page") {
    return ZoneKind::kPage;
  }
  return !name.empty() && (name[0] == '+' || name[0] == '-') ? ZoneKind::kOffset : ZoneKind::kNamed;
}

ZoneChoice chooseZone(std::string_view name, const ZonePlace& place) {
  ZoneChoice choice;
  switch (zoneKindOf(name)) {
    case ZoneKind::kPlace:
      return placeZone(place);
    case ZoneKind::kLocal:
      return localZone();
    case ZoneKind::kUtc:
      choice.zone = fixedZone("UTC", std::chrono::seconds{0});
      return choice;
    case ZoneKind::kPage:
      choice.zone = pageZone(place.longitude);
      choice.source = ZoneSource::kPage;
      return choice;
    case ZoneKind::kOffset:
      choice.zone = fixedOffsetZone(name);
      if (!choice.zone) {
        choice.error = "an offset from -14:00 to +14:00 written +HH:MM or -HH:MM";
        choice.value = std::string(name);
      }
      return choice;
    case ZoneKind::kNamed:
      break;
  }
  choice.zone = databaseZone(name, choice.error);
  if (!choice.zone) {
    const std::string fault = databaseFault();
    if (!fault.empty()) {
      choice.error = fault;
      choice.expected = false;
    }
    choice.value = std::string(name);
  }
  return choice;
}

}  // namespace heliotab::zones
