// From a date to its rows and events: the zone turns the date and --from/--to into UTC moments
// once, the rows step in UTC from there, and every moment is handed to the model as it is.
#include "control/sun_table.hpp"

#include <cmath>

#include "arithmetic/notation.hpp"
#include "text/format.hpp"

namespace heliotab::control {
namespace {

// "40.0000N" or "75.0000W": the magnitude with its hemisphere's letter.
std::string angleText(double angle, char positive, char negative) {
  return text::formatText("%-2.4f%c", {std::fabs(angle), angle < 0 ? negative : positive});
}

// The last moment whose clock reads `local` or earlier: the later of two in a repeated hour,
// the last second before the jump in a skipped one.
almanac::UtcMoment lastMomentUpTo(const zones::TimeZone& zone, zones::LocalMoment local) {
  const std::vector<almanac::UtcMoment> moments = zone.momentsOf(local);
  if (!moments.empty()) {
    return moments.back();
  }
  return zones::firstMomentFrom(zone, local) - std::chrono::seconds{1};
}

}  // namespace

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
  table.zoneName = zone.name();
  table.zone = &zone;
  table.model = &request.model->info();

  const almanac::DaySpan span = zones::daySpanOf(zone, date);
  table.offsets.push_back(zone.offsetAt(span.start));
  const seconds lastOffset = zone.offsetAt(span.end - seconds{1});
  if (lastOffset != table.offsets.front()) {
    table.offsets.push_back(lastOffset);
  }
  if (request.events) {
    table.events = request.model->eventsOf(span, table.place);
  }
  if (!request.rows) {
    return table;
  }

  const zones::LocalMoment midnight{std::chrono::days{calendar::daysFromCivil(date)}};
  const almanac::UtcMoment first =
      zones::firstMomentFrom(zone, midnight + seconds{request.fromSeconds});
  const almanac::UtcMoment last = request.toSeconds
                                      ? lastMomentUpTo(zone, midnight + seconds{*request.toSeconds})
                                      : span.end - seconds{1};
  const seconds step{60L * request.stepMinutes};
  if (last >= first) {
    table.rows.reserve(static_cast<std::size_t>((last - first) / step + 1));
  }
  for (almanac::UtcMoment moment = first; moment <= last; moment += step) {
    table.rows.push_back(
        {moment, zone.offsetAt(moment), request.model->sightAt(moment, table.place)});
  }
  return table;
}

}  // namespace heliotab::control
