// The 1987 sun behind the one interface: the interactive pages' own formulas for any moment.
#pragma once

#include "almanac/sun_model.hpp"

namespace heliotab::almanac {

// The 1987 formulas at `moment` for `place`: the date and GMT hour of the moment, the day count
// of that date, then the coordinates and position exactly as a table row computes them.
SunSight sight1987(UtcMoment moment, const Place& place);

}  // namespace heliotab::almanac
