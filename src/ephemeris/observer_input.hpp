// The observer's five items as entered, the record the formulas start from, with the flags of
// those the command line supplied and the hemisphere letters printed with them.
#pragma once

#include <cstdint>

namespace heliotab::ephemeris {

struct ObserverInput {
  std::int16_t day = 0;
  std::int16_t month = 0;
  std::int16_t year = 0;   // last two digits
  float latitude = 0.0f;   // DD.MMSS as entered, north positive
  float longitude = 0.0f;  // DDD.MMSS as entered, west positive
  std::int16_t daySupplied = 0;
  std::int16_t monthSupplied = 0;
  std::int16_t yearSupplied = 0;
  std::int16_t latitudeSupplied = 0;
  std::int16_t longitudeSupplied = 0;
};

struct HemisphereLetters {
  char latitudeLetter = 'S';
  char longitudeLetter = 'E';
};

// 'N' for a latitude above 0, else 'S'; 'W' for a longitude above 0, else 'E'.
inline char latitudeLetterOf(float latitude) {
  return latitude > 0.0 ? 'N' : 'S';
}
inline char longitudeLetterOf(float longitude) {
  return longitude > 0.0 ? 'W' : 'E';
}

}  // namespace heliotab::ephemeris
