// The observer's frame, computed once per run: the position in decimal degrees, the time zone
// taken from the longitude, the leap-year factor and month offset of the day count, and the
// GMT hour at which the table starts.
#pragma once

#include <cstdint>

#include "ephemeris/observer_input.hpp"

namespace heliotab::ephemeris {

struct ObserverFrame {
  double latitudeDeg = 0.0;      // north positive
  double longitudeDeg = 0.0;     // west positive
  std::int16_t zoneHours = 0;    // west positive
  std::int16_t leapFactor = 2;   // 1 in a year that is a multiple of 4, else 2
  std::int16_t monthOffset = 0;  // days
  double startGmtHour = 0.0;     // the clock hour plus zoneHours, not brought into 0..24
};

// The day count's two figures for a date: the leap-year factor (1 in a year that is a multiple
// of 4, else 2) and the month offset, as the frame takes them.
struct DayCountFigures {
  std::int16_t leapFactor = 2;
  std::int16_t monthOffset = 0;
};
DayCountFigures dayCountFiguresOf(std::int16_t year, std::int16_t month);

ObserverFrame prepareObserverFrame(const ephemeris::ObserverInput& observer, double clockHour);

}  // namespace heliotab::ephemeris
