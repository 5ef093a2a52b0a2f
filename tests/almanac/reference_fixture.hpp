// The independent reference sun of tests/almanac/fixtures/reference_sun.tsv, read into records:
// positions over 1901..2099 and latitudes -80..80, and the day events at some of them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "almanac/day_events.hpp"
#include "almanac/sun_model.hpp"

namespace heliotab::almanac {

struct ReferencePosition {
  UtcMoment moment;
  Place place;
  double elevation = 0.0;  // airless, seen from the place
  double azimuth = 0.0;
};

// The reference's crossings of one level on one date, in seconds since 1970 (with fractions).
struct ReferenceEvent {
  DaySpan day;
  Place place;
  std::string kind;  // sunrise, sunset, civil_dawn, ..., noon
  std::vector<double> moments;
};

struct ReferenceSun {
  std::vector<ReferencePosition> positions;
  std::vector<ReferenceEvent> events;
};

ReferenceSun readReferenceSun(const std::string& path);

// The angle on the sky between two directions given by elevation and azimuth, in degrees.
double skyAngle(double elevation1, double azimuth1, double elevation2, double azimuth2);

// The moments of the event `kind` ("civil_dawn") in `events`.
const DayEvent& eventOfKind(const DayEvents& events, const std::string& kind);

}  // namespace heliotab::almanac
