// One date's table as plain data, for every data format and the chart: the date and the place,
// the zone and its offsets, the model that answered, the day's events and the rows, each a UTC
// moment with the zone's offset then and the sun as the model sees it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "almanac/day_events.hpp"
#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"
#include "zones/time_zone.hpp"
#include "zones/zone_source.hpp"

namespace heliotab::present {

// A day on which the sun neither rises nor sets, for the page and the chart.
enum class PolarState { kNone, kDay, kNight };

// A column of the rows (row_columns.hpp).
enum class RowColumn : int;

struct TableRow {
  almanac::UtcMoment utc;
  std::chrono::seconds offset{0};  // added to UTC gives the zone's clock at this moment
  almanac::SunSight sight;
};

struct DayTable {
  calendar::CivilDate date;
  almanac::Place place;                   // east and north positive
  std::string latitudeText;               // "40.0000N", in the notation the place was given in
  std::string longitudeText;              // "75.0000W"
  bool dms = false;                       // the texts are DD.MMSS, not decimal degrees
  std::string placeName;                  // "Portland, OR, US" for a place found by name
  std::optional<double> placeElevation;   // the named place's ground, metres, where known
  std::string placeOrigin;                // the configuration file it came from; else empty
  std::string zoneName;                   // "America/New_York", "UTC", "GMT-5"
  const zones::TimeZone* zone = nullptr;  // the clock the times are written in
  zones::ZoneSource zoneSource = zones::ZoneSource::kGiven;  // how the zone was chosen
  std::string zoneDetail;                                    // "TZ", "/etc/localtime"
  std::vector<std::chrono::seconds> offsets;  // the zone's offsets during the date, in order
  const almanac::ModelInfo* model = nullptr;
  almanac::DayEvents events;
  std::vector<TableRow> rows;
  std::vector<RowColumn> columns;  // the row columns chosen, in order; empty: the format's own
};

}  // namespace heliotab::present
