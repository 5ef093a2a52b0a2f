// The observer frame's derivation, step by step.
#include "ephemeris/observer_frame.hpp"

#include "arithmetic/notation.hpp"

namespace heliotab::ephemeris {

DayCountFigures dayCountFiguresOf(std::int16_t year, std::int16_t month) {
  DayCountFigures figures;
  // The year modulo 4 through reals: 1 for a multiple of 4, otherwise 2.
  const double y = year;
  const double q = y / 4;
  const std::int16_t qi = arithmetic::truncateToInt16(q);
  figures.leapFactor = arithmetic::truncateToInt16(((q - qi) * 4 + 2) / 3 + 1);
  figures.monthOffset = static_cast<std::int16_t>(((month + 9) / 12) * figures.leapFactor);
  return figures;
}

ObserverFrame prepareObserverFrame(const ephemeris::ObserverInput& observer, double clockHour) {
  ObserverFrame frame;
  const DayCountFigures figures = dayCountFiguresOf(observer.year, observer.month);
  frame.leapFactor = figures.leapFactor;
  frame.monthOffset = figures.monthOffset;
  frame.latitudeDeg = arithmetic::ddmmssToDecimal(static_cast<double>(observer.latitude));
  frame.longitudeDeg = arithmetic::ddmmssToDecimal(static_cast<double>(observer.longitude));
  frame.zoneHours = arithmetic::truncateToInt16(frame.longitudeDeg / 15);
  frame.startGmtHour = arithmetic::ddmmssToDecimal(clockHour) + frame.zoneHours;
  return frame;
}

}  // namespace heliotab::ephemeris
