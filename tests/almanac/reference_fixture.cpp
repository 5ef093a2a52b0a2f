// Reads the reference fixture: tab-separated lines, '#' for comments.
#include "reference_fixture.hpp"

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace heliotab::almanac {
namespace {

UtcMoment momentOf(long long seconds) {
  return UtcMoment{std::chrono::seconds{seconds}};
}

std::vector<double> momentsOf(const std::string& field) {
  std::vector<double> moments;
  if (field == "-") {
    return moments;
  }
  std::istringstream list(field);
  std::string item;
  while (std::getline(list, item, ',')) {
    moments.push_back(std::stod(item));
  }
  return moments;
}

}  // namespace

ReferenceSun readReferenceSun(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot read " + path);
  }
  ReferenceSun sun;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string type;
    fields >> type;
    if (type == "position") {
      long long seconds = 0;
      ReferencePosition position;
      fields >> seconds >> position.place.latitude >> position.place.longitude >>
          position.place.altitude >> position.elevation >> position.azimuth;
      position.moment = momentOf(seconds);
      sun.positions.push_back(position);
    } else if (type == "event") {
      long long start = 0;
      long long end = 0;
      ReferenceEvent event;
      std::string moments;
      fields >> start >> end >> event.place.latitude >> event.place.longitude >>
          event.place.altitude >> event.kind >> moments;
      event.day = DaySpan{momentOf(start), momentOf(end)};
      event.moments = momentsOf(moments);
      sun.events.push_back(event);
    }
  }
  return sun;
}

double skyAngle(double elevation1, double azimuth1, double elevation2, double azimuth2) {
  constexpr double kRadians = std::numbers::pi / 180.0;
  const double e1 = elevation1 * kRadians;
  const double e2 = elevation2 * kRadians;
  const double da = (azimuth1 - azimuth2) * kRadians;
  // The haversine form keeps its digits for the tiny angles compared here.
  const double h = std::pow(std::sin((e1 - e2) / 2), 2) +
                   std::cos(e1) * std::cos(e2) * std::pow(std::sin(da / 2), 2);
  return 2.0 * std::asin(std::sqrt(h)) / kRadians;
}

const DayEvent& eventOfKind(const DayEvents& events, const std::string& kind) {
  if (const EventKindRow* row = findEventKind(kind)) {
    if (const std::optional<DayEvent>& event = events[row->kind]) {
      return *event;
    }
  }
  const std::string_view angleSuffixes[] = {"angle_rising:", "angle_setting:"};
  for (const AngleEvents& angle : events.angles) {
    for (const std::string_view prefix : angleSuffixes) {
      if (kind.starts_with(prefix) && std::stod(kind.substr(prefix.size())) == angle.level) {
        return prefix == angleSuffixes[0] ? angle.rising : angle.setting;
      }
    }
  }
  throw std::runtime_error("no event " + kind);
}

}  // namespace heliotab::almanac
