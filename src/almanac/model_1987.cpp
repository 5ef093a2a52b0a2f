// The 1987 formulas take a date, a GMT hour and a west-positive longitude: the moment and the
// place are converted once, here, at their door.
#include "almanac/model_1987.hpp"

#include <cstdint>

#include "ephemeris/observer_frame.hpp"
#include "ephemeris/solar_coordinates.hpp"
#include "ephemeris/sun_position.hpp"
#include "input/civil_date.hpp"

namespace heliotab::almanac {
namespace {

constexpr long kSecondsPerDay = 86400;

class Model1987 final : public SunModel {
 public:
  SunSight sightAt(UtcMoment moment, const Place& place) const override {
    return sight1987(moment, place);
  }
  const ModelInfo& info() const override { return info_; }

 private:
  ModelInfo info_{.name = "1987",
                  .description =
                      "Sun positions from HELIOTAB's own low-precision formulas, as in its "
                      "tables; elevation above the geometric horizon, without refraction.",
                  .accuracy = "within 0.5 degree of a modern ephemeris from 1901 to 2099",
                  .angleDecimals = 1,
                  .refraction = false,
                  .firstYear = 1901,
                  .lastYear = 2099};
};

}  // namespace

SunSight sight1987(UtcMoment moment, const Place& place) {
  const long seconds = static_cast<long>(moment.time_since_epoch().count());
  long days = seconds / kSecondsPerDay;
  long secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    days -= 1;
  }
  const input::CivilDate date = input::civilFromDays(days);

  input::ObserverInput observer;
  observer.day = static_cast<std::int16_t>(date.day);
  observer.month = static_cast<std::int16_t>(date.month);
  // Only the year modulo 4 counts, which is the Gregorian rule from 1901 to 2099.
  observer.year = static_cast<std::int16_t>(date.year);
  ephemeris::ObserverFrame frame = ephemeris::prepareObserverFrame(observer, 0.0);
  frame.latitudeDeg = place.latitude;
  frame.longitudeDeg = -place.longitude;

  const double gmtHour = static_cast<double>(secondOfDay) / 3600.0;
  const ephemeris::SolarState state =
      ephemeris::computeSolarCoordinates(observer.day, observer.month, frame.monthOffset, gmtHour);
  const ephemeris::SunPosition sun =
      ephemeris::computeSunPosition(state, gmtHour, frame.latitudeDeg, frame.longitudeDeg);

  SunSight sight;
  sight.elevation = sun.rowElevation;
  sight.apparentElevation = sun.rowElevation;
  sight.azimuth = sun.rowAzimuth >= 360.0 ? sun.rowAzimuth - 360.0 : sun.rowAzimuth;
  sight.declination = state.declination;
  sight.equationOfTime = state.equationOfTime * 60.0;
  // The formulas count the hour angle east positive (before noon); the interface west positive.
  double hourAngle = -sun.localHourAngle;
  if (hourAngle > 180.0) {
    hourAngle -= 360.0;
  } else if (hourAngle < -180.0) {
    hourAngle += 360.0;
  }
  sight.hourAngle = hourAngle;
  return sight;
}

std::unique_ptr<SunModel> make1987Model() {
  return std::make_unique<Model1987>();
}

}  // namespace heliotab::almanac
