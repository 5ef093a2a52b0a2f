// The latitudes and longitudes that each way of entering a place accepts, every bound written
// once here and read by the questions, the switches and the table command's options.
#pragma once

#include <string>

namespace heliotab::input {

// A range with both ends included.
struct ClosedRange {
  double lowest;
  double highest;

  constexpr bool holds(double value) const { return value >= lowest && value <= highest; }
};

// The questions' ranges in DD.MMSS as entered, north and west positive; the table command's
// --dms takes the same. The upper longitude bound is 179.9999 while the lower is -179.999999.
inline constexpr ClosedRange kLatitudeQuestionRange{-89.999999, 89.999999};
inline constexpr ClosedRange kLongitudeQuestionRange{-179.999999, 179.9999};

// The switches /N /S and /W /E take a magnitude from 0 up to these, in DD.MMSS.
inline constexpr double kLatitudeSwitchLimit = 89.9999;
inline constexpr double kLongitudeSwitchLimit = 179.9999;

// The table command's decimal degrees: a latitude up to either pole and a longitude up to the
// antimeridian on either side, the limits included.
inline constexpr double kLatitudeDegreesLimit = 90;
inline constexpr double kLongitudeDegreesLimit = 180;

// A bound as messages quote it: the shortest decimal that reads back as the same value
// ("89.999999", "-179.9999", "90").
std::string boundText(double bound);

}  // namespace heliotab::input
