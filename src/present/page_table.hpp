// One date of the page format: the interactive page's rows for the 1987 sun, with the page's
// own texts (H:MM times, the zone as GMT-5), the sunrise and sunset texts or the polar state.
#pragma once

#include <string>
#include <vector>

#include "calendar/civil_date.hpp"
#include "present/day_table.hpp"

namespace heliotab::present {

struct PageRow {
  calendar::CivilDate date;  // the date of the row's zone time
  std::string gmt;           // the page's texts, trimmed: "19:00", "60.1", ...
  std::string zoneTime;
  std::string solarTime;
  std::string elevation;
  std::string azimuth;
  double gmtHour = 0.0;       // decimal hours, 0..24
  double elevationDeg = 0.0;  // the values behind the texts
  double azimuthDeg = 0.0;    // from north through east
};

struct PageDay {
  calendar::CivilDate date;
  double latitudeDeg = 0.0;   // north positive
  double longitudeDeg = 0.0;  // east positive
  std::string latitudeText;   // "40.0000N", in the notation the place was given in
  std::string longitudeText;  // "75.0000W"
  bool dms = false;           // the texts are DD.MMSS, not decimal degrees
  int zoneHours = 0;          // added to GMT gives the zone time (east positive)
  std::string sunrise;        // HH:MM:SS zone time, empty on a polar day or night
  std::string sunset;
  PolarState polar = PolarState::kNone;
  std::vector<PageRow> rows;
};

}  // namespace heliotab::present
