// From a date to its rows and events: the zone turns the date and --from/--to into UTC moments
// once, the rows step in UTC from there, and every moment is handed to the model as it is.
#include "table/sun_table.hpp"

#include <cmath>
#include <cstdlib>

#include "arithmetic/notation.hpp"
#include "present/data_text.hpp"
#include "text/format.hpp"
#include "zones/clock_range.hpp"

namespace heliotab::table {
namespace {

// "40.0000N" or "75.0000W": the magnitude with its hemisphere's letter.
std::string angleText(double angle, char positive, char negative) {
  return text::formatText("%-2.4f%c", {std::fabs(angle), angle < 0 ? negative : positive});
}

// Whether `elevation`, written with `decimals` digits as the rows write it, is above `level`:
// a row kept shows an elevation above the level, and one dropped does not.
bool writtenAbove(double elevation, int decimals, double level) {
  std::string text;
  present::appendFixed(text, elevation, decimals);
  return std::strtod(text.c_str(), nullptr) > level;
}

}  // namespace

std::string placeText(const input::TablePlace& given) {
  return angleText(given.dms ? given.latitudeDms : given.latitude, 'N', 'S') + " " +
         angleText(given.dms ? given.longitudeDms : given.longitude, 'E', 'W') +
         (given.dms ? " (DD.MMSS)" : "");
}

almanac::Place placeOf(const input::TablePlace& given) {
  almanac::Place place;
  place.altitude = given.altitude;
  if (given.dms) {
    place.latitude = arithmetic::ddmmssToDecimal(given.latitudeDms);
    place.longitude = arithmetic::ddmmssToDecimal(given.longitudeDms);
  } else {
    place.latitude = given.latitude;
    place.longitude = given.longitude;
  }
  return place;
}

present::DayTable buildSunTable(const SunTableRequest& request, const calendar::CivilDate& date) {
  using std::chrono::seconds;
  const zones::TimeZone& zone = *request.zone;
  present::DayTable table;
  table.date = date;
  table.place = placeOf(request.given);
  const input::TablePlace& given = request.given;
  table.latitudeText = angleText(given.dms ? given.latitudeDms : given.latitude, 'N', 'S');
  table.longitudeText = angleText(given.dms ? given.longitudeDms : given.longitude, 'E', 'W');
  table.dms = given.dms;
  table.placeName = given.name;
  table.placeElevation = given.elevation;
  table.placeOrigin = given.origin;
  table.zoneName = zone.name();
  table.zone = &zone;
  table.zoneSource = request.zoneSource;
  table.zoneDetail = request.zoneDetail;
  table.model = &request.model->info();

  const almanac::DaySpan span = zones::daySpanOf(zone, date);
  table.offsets.push_back(zone.offsetAt(span.start));
  const seconds lastOffset = zone.offsetAt(span.end - seconds{1});
  if (lastOffset != table.offsets.front()) {
    table.offsets.push_back(lastOffset);
  }
  if (request.events) {
    table.events = request.model->eventsOf(span, table.place, request.angles);
  }
  if (!request.rows) {
    return table;
  }

  const std::vector<almanac::UtcMoment> moments = zones::rowMomentsOf(
      zone, date, {request.fromSeconds, request.toSeconds, request.stepMinutes});
  table.columns = request.columns;
  table.rows.reserve(moments.size());
  for (const almanac::UtcMoment moment : moments) {
    const almanac::SunSight sight = request.model->sightAt(moment, table.place);
    if (!request.above ||
        writtenAbove(sight.elevation, table.model->angleDecimals, *request.above)) {
      table.rows.push_back({moment, zone.offsetAt(moment), sight});
    }
  }
  return table;
}

}  // namespace heliotab::table
