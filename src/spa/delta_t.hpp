// ΔT, the difference TT - UT in seconds, from the polynomial fit of Espenak and Meeus (as NASA's
// eclipse pages give it) for the modern sun's years, 1800 to 2199.
//
// How far to trust it: the fit follows telescopic timings to about a second around 1800, and
// measured values to a tenth of a second from 1900 and to milliseconds since 1955. Past the
// present it is an extrapolation: its error grows roughly with the square of the years ahead,
// to some tens of seconds by 2100 and likely a few minutes by 2199. The Sun's place on the sky
// moves only 0.04 arc second per second of ΔT (an error of 100 s is 0.0011 degree), because
// the Earth's turning is read from the clock (UT), not from TT.
#pragma once

#include <chrono>

namespace heliotab::spa {

// ΔT at the decimal year `year` (2003.5 is the middle of 2003). Outside 1800..2200 it carries on
// with the fit's nearest pieces, which are meant for nothing beyond them.
double deltaTSeconds(double year);

// ΔT at a moment: the decimal year of the middle of its month, as the fit is meant to be read.
double deltaTSecondsAt(std::chrono::sys_seconds moment);

}  // namespace heliotab::spa
