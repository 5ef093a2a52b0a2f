// The latitudes and longitudes that each way of entering a place accepts, every bound written
// once here and read by the questions, the switches and the table command's options.
#pragma once

namespace heliotab::input {

// A range with both ends included.
struct ClosedRange {
  double lowest;
  double highest;

  constexpr bool holds(double value) const { return value >= lowest && value <= highest; }
};

// The questions' ranges in DD.MMSS as entered, north and west positive. The upper longitude
// bound is 179.9999 while the lower is -179.999999.
inline constexpr ClosedRange kLatitudeQuestionRange{-89.999999, 89.999999};
inline constexpr ClosedRange kLongitudeQuestionRange{-179.999999, 179.9999};

// The switches /N /S and /W /E take a magnitude from 0 up to these, in DD.MMSS.
inline constexpr double kLatitudeSwitchLimit = 89.9999;
inline constexpr double kLongitudeSwitchLimit = 179.9999;

// The table command's --dms: the questions' degrees with minutes below 60, so that each end is
// the last whole second before the pole or the antimeridian.
inline constexpr ClosedRange kLatitudeDmsOptionRange{-89.5999, 89.5999};
inline constexpr ClosedRange kLongitudeDmsOptionRange{-179.5999, 179.5999};

// The table command's decimal degrees, the poles and the antimeridian included.
inline constexpr ClosedRange kLatitudeDegreesRange{-90, 90};
inline constexpr ClosedRange kLongitudeDegreesRange{-180, 180};

}  // namespace heliotab::input
