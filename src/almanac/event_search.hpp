// The day's events found on a model's own sun: every kind of the event table and the levels a
// caller asks for, each to the second, so that they agree with the model's rows.
#pragma once

#include <span>

#include "almanac/day_events.hpp"
#include "almanac/sun_model.hpp"

namespace heliotab::almanac {

// The centre's elevation, without refraction, at which the upper limb touches the horizon with
// the standard refraction there (-0.8333 degree), lowered by the dip of the horizon seen from
// `altitude` metres (1.76 arc minutes times the square root of the height, as for a sea
// horizon).
double sunriseElevation(double altitude);

// The level an event of `row` crosses, seen from `altitude` metres (0 for a transit).
double levelOf(const EventKindRow& row, double altitude);

// The events of the civil date `day` spans at `place`, searched on `model`'s airless elevation:
// an event happens where the elevation crosses its level within [day.start, day.end). Between
// two turning points of the elevation (the day's highest and lowest sun) it crosses a level at
// most once, so an event may happen twice in one date near the poles, or not at all.
DayEvents searchDayEvents(const SunModel& model, const DaySpan& day, const Place& place,
                          std::span<const double> angles);

}  // namespace heliotab::almanac
