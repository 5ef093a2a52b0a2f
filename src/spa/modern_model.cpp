// A sight of the modern sun: the geocentric sun at the moment, interpolated between its daily
// evaluations, then the observer's view of it.
// The day's events are searched on the model's own airless elevation.
#include "spa/modern_model.hpp"

#include "almanac/day_events.hpp"
#include "almanac/event_search.hpp"
#include "spa/solar_position.hpp"
#include "spa/sun_nodes.hpp"

namespace heliotab::spa {
namespace {

class ModernModel final : public almanac::SunModel {
 public:
  explicit ModernModel(const almanac::ModelSettings& settings)
      : settings_(settings), nodes_(settings.deltaTSeconds) {}

  almanac::SunSight sightAt(almanac::UtcMoment moment, const almanac::Place& place) const override {
    const SunNode sun = nodes_.at(moment);
    const double julianDay = julianDayOf(moment);
    const SkyPlace sky{.siderealTime = meanSiderealTimeOf(julianDay) + sun.nutationInRightAscension,
                       .rightAscension = sun.rightAscension,
                       .declination = sun.declination,
                       .radius = sun.radius};
    const Observer observer{.latitude = place.latitude,
                            .longitude = place.longitude,
                            .altitude = place.altitude,
                            .pressureHpa = settings_.atmosphere.pressureHpa,
                            .temperatureC = settings_.atmosphere.temperatureC};
    const TopocentricSun view = topocentricSun(sky, observer);

    almanac::SunSight sight;
    sight.elevation = view.elevation;
    sight.apparentElevation = view.apparentElevation;
    sight.azimuth = view.azimuth;
    sight.declination = sun.declination;
    sight.equationOfTime = sun.equationOfTime;
    sight.hourAngle = view.hourAngle > 180.0 ? view.hourAngle - 360.0 : view.hourAngle;
    sight.zenith = view.zenith;
    sight.rightAscension = sun.rightAscension;
    sight.distance = sun.radius;
    return sight;
  }

  almanac::DayEvents eventsOf(const almanac::DaySpan& day, const almanac::Place& place,
                              std::span<const double> angles) const override {
    return almanac::searchDayEvents(*this, day, place, angles);
  }

  const almanac::ModelInfo& info() const override { return info_; }

 private:
  almanac::ModelSettings settings_;
  // The daily evaluations of the periodic terms: a cache, which does not change what a sight
  // gives, so the sights stay const.
  mutable SunNodes nodes_;
  almanac::ModelInfo info_{
      .name = "modern",
      .description =
          "Sun positions from the solar position algorithm of Reda and Andreas "
          "(NREL, 2008); elevation seen from the place without refraction, and "
          "apparent elevation with refraction for the given air.",
      .accuracy = "within 0.001 degree of an independent planetary theory from 1901 to 2099",
      .angleDecimals = 4,
      .refraction = true,
      .firstYear = 1800,
      .lastYear = 2199,
      .rightAscension = true,
      .distance = true};
};

}  // namespace

std::unique_ptr<almanac::SunModel> makeModernModel(const almanac::ModelSettings& settings) {
  return std::make_unique<ModernModel>(settings);
}

}  // namespace heliotab::spa
