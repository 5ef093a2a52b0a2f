// Text, tsv, csv and json: the rows, and with --events one record of events per date.
#include "present/table_formats.hpp"

#include <array>

#include "present/data_text.hpp"
#include "text/iso_time.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::present {
namespace {

using almanac::DayEvent;
using almanac::DayEvents;

// One event of the day: its name in data and in the text header, and where the record holds it.
struct EventField {
  std::string_view key;
  std::string_view words;
  std::optional<DayEvent> DayEvents::*event;
};

// In the order they happen on an ordinary day.
constexpr std::array<EventField, 9> kEventFields = {{
    {"astronomical_dawn", "astronomical dawn", &DayEvents::astronomicalDawn},
    {"nautical_dawn", "nautical dawn", &DayEvents::nauticalDawn},
    {"civil_dawn", "civil dawn", &DayEvents::civilDawn},
    {"sunrise", "sunrise", &DayEvents::sunrise},
    {"solar_noon", "solar noon", &DayEvents::solarNoon},
    {"sunset", "sunset", &DayEvents::sunset},
    {"civil_dusk", "civil dusk", &DayEvents::civilDusk},
    {"nautical_dusk", "nautical dusk", &DayEvents::nauticalDusk},
    {"astronomical_dusk", "astronomical dusk", &DayEvents::astronomicalDusk},
}};

int decimalsOf(const DayTable& day) {
  return day.model != nullptr ? day.model->angleDecimals : 4;
}

bool refractionOf(const DayTable& day) {
  return day.model != nullptr && day.model->refraction;
}

// The zone's offset at an event's moment.
std::chrono::seconds offsetAt(const DayTable& day, almanac::UtcMoment moment) {
  return day.zone != nullptr ? day.zone->offsetAt(moment) : std::chrono::seconds{0};
}

void appendOffsets(std::string& out, const DayTable& day) {
  for (std::size_t i = 0; i < day.offsets.size(); ++i) {
    out += i == 0 ? "" : " to ";
    text::appendUtcOffset(out, static_cast<int>(day.offsets[i].count()));
  }
}

// "9:15:02": hours, minutes and seconds of a duration.
void appendDuration(std::string& out, std::chrono::seconds length) {
  const long seconds = static_cast<long>(length.count());
  out += std::to_string(seconds / 3600);
  out += ':';
  out += static_cast<char>('0' + seconds / 60 % 60 / 10);
  out += static_cast<char>('0' + seconds / 60 % 10);
  out += ':';
  out += static_cast<char>('0' + seconds % 60 / 10);
  out += static_cast<char>('0' + seconds % 10);
}

// ---- text ----

void appendTextEvent(std::string& out, const DayTable& day, const EventField& field) {
  const DayEvent& event = *(day.events.*field.event);
  out += field.words;
  if (event.moments.empty()) {
    out += ": ";
    out += event.absence;
    return;
  }
  for (std::size_t i = 0; i < event.moments.size(); ++i) {
    out += i == 0 ? " " : " and ";
    appendClockTime(out, event.moments[i], offsetAt(day, event.moments[i]));
  }
}

// The header's event lines: the day's own events, then the dawns, then the dusks.
void appendTextEvents(std::string& out, const DayTable& day) {
  const DayEvents& events = day.events;
  std::string line;
  const auto add = [&](const EventField& field) {
    if (day.events.*field.event) {
      line += line.empty() ? "" : "  ";
      appendTextEvent(line, day, field);
      if (field.event == &DayEvents::solarNoon && events.noonElevation) {
        line += " at ";
        appendFixed(line, *events.noonElevation, decimalsOf(day));
      }
    }
  };
  const auto flush = [&] {
    if (!line.empty()) {
      out += line + '\n';
      line.clear();
    }
  };
  add(kEventFields[3]);
  add(kEventFields[5]);
  add(kEventFields[4]);
  if (events.dayLength) {
    line += line.empty() ? "" : "  ";
    // Two appends: a short constant text is written as immediate operands, which would split
    // the word "length" in the binary.
    line += "day ";
    line += "length ";
    appendDuration(line, *events.dayLength);
  }
  flush();
  for (std::size_t i = 3; i-- > 0;) {
    add(kEventFields[i]);
  }
  flush();
  for (std::size_t i = 6; i < 9; ++i) {
    add(kEventFields[i]);
  }
  flush();
}

void appendTextHeader(std::string& out, const DayTable& day) {
  out += calendar::isoDateText(day.date);
  out += "  " + day.latitudeText + ' ' + day.longitudeText + (day.dms ? " (DD.MMSS)" : "");
  out +=
      "  zone " + day.zoneName + ' ' + zones::zoneSourceText(day.zoneSource, day.zoneDetail) + ' ';
  appendOffsets(out, day);
  out += "  model ";
  out += day.model != nullptr ? day.model->name : "";
  out += '\n';
  appendTextEvents(out, day);
}

void rightAligned(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
  out += text;
}

void writeText(std::string& out, const DayTable& day, long index, long) {
  if (index > 0) {
    out += '\n';
  }
  appendTextHeader(out, day);
  const bool refraction = refractionOf(day);
  out += refraction ? "Time      Offset  Solar     Elevation   Apparent   Azimuth\n"
                    : "Time      Offset  Solar     Elevation   Azimuth\n";
  const int decimals = decimalsOf(day);
  std::string cell;
  for (const TableRow& row : day.rows) {
    appendClockTime(out, row.utc, row.offset);
    out += "  ";
    text::appendUtcOffset(out, static_cast<int>(row.offset.count()));
    out += "  ";
    appendSolarTime(out, row.sight.hourAngle);
    cell.clear();
    appendFixed(cell, row.sight.elevation, decimals);
    rightAligned(out, cell, 11);
    if (refraction) {
      cell.clear();
      appendFixed(cell, row.sight.apparentElevation, decimals);
      rightAligned(out, cell, 11);
    }
    cell.clear();
    appendFixed(cell, row.sight.azimuth, decimals);
    rightAligned(out, cell, 10);
    out += '\n';
  }
}

void writeTextEvents(std::string& out, const DayTable& day, long index, long) {
  if (index > 0) {
    out += '\n';
  }
  appendTextHeader(out, day);
}

// ---- tsv and csv ----

void appendRowCells(std::string& out, IsoTimes& times, const TableRow& row, char separator,
                    int decimals, bool refraction) {
  times.appendTime(out, row.utc, row.offset);
  out += separator;
  times.appendUtc(out, row.utc);
  out += separator;
  appendSolarTime(out, row.sight.hourAngle);
  out += separator;
  appendFixed(out, row.sight.elevation, decimals);
  if (refraction) {
    out += separator;
    appendFixed(out, row.sight.apparentElevation, decimals);
  }
  out += separator;
  appendFixed(out, row.sight.azimuth, decimals);
  out += '\n';
}

void writeSeparated(std::string& out, const DayTable& day, long index, char separator) {
  const bool refraction = refractionOf(day);
  if (index == 0) {
    for (std::string_view head : {"time", "utc", "solar_time", "elevation"}) {
      out += head;
      out += separator;
    }
    if (refraction) {
      out += "apparent_elevation";
      out += separator;
    }
    out += "azimuth\n";
  }
  const int decimals = decimalsOf(day);
  IsoTimes times;
  for (const TableRow& row : day.rows) {
    appendRowCells(out, times, row, separator, decimals, refraction);
  }
}

void writeTsv(std::string& out, const DayTable& day, long index, long) {
  writeSeparated(out, day, index, '\t');
}

void writeCsv(std::string& out, const DayTable& day, long index, long) {
  writeSeparated(out, day, index, ',');
}

// An event's cell: its ISO times, two joined by a space, or the reason it does not happen.
void appendEventCell(std::string& out, const DayTable& day, const DayEvent& event) {
  if (event.moments.empty()) {
    out += event.absence;
    return;
  }
  for (std::size_t i = 0; i < event.moments.size(); ++i) {
    out += i == 0 ? "" : " ";
    appendIsoTime(out, event.moments[i], offsetAt(day, event.moments[i]));
  }
}

void writeSeparatedEvents(std::string& out, const DayTable& day, long index, char separator) {
  const DayEvents& events = day.events;
  if (index == 0) {
    out += "date";
    for (const EventField& field : kEventFields) {
      if (events.*field.event) {
        out += separator;
        out += field.key;
      }
      if (field.event == &DayEvents::solarNoon && events.noonElevation) {
        out += separator;
        out += "noon_elevation";
      }
    }
    if (events.dayLength) {
      out += separator;
      out += "day_length";
    }
    out += '\n';
  }
  out += calendar::isoDateText(day.date);
  for (const EventField& field : kEventFields) {
    if (events.*field.event) {
      out += separator;
      appendEventCell(out, day, *(events.*field.event));
    }
    if (field.event == &DayEvents::solarNoon && events.noonElevation) {
      out += separator;
      appendFixed(out, *events.noonElevation, decimalsOf(day));
    }
  }
  if (events.dayLength) {
    out += separator;
    out += std::to_string(events.dayLength->count());
  }
  out += '\n';
}

void writeTsvEvents(std::string& out, const DayTable& day, long index, long) {
  writeSeparatedEvents(out, day, index, '\t');
}

void writeCsvEvents(std::string& out, const DayTable& day, long index, long) {
  writeSeparatedEvents(out, day, index, ',');
}

// ---- json ----

// A JSON string of a text the program made (names, reasons); a zone name from the database or
// the TZ variable may hold anything, so quotes, backslashes and control bytes are escaped.
void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// {"times": ["..."]} or {"times": [], "absence": "polar night"}.
void appendJsonEvent(std::string& out, const DayTable& day, const DayEvent& event) {
  out += "{\"times\": [";
  for (std::size_t i = 0; i < event.moments.size(); ++i) {
    out += i == 0 ? "\"" : ", \"";
    appendIsoTime(out, event.moments[i], offsetAt(day, event.moments[i]));
    out += '"';
  }
  out += ']';
  if (event.moments.empty()) {
    out += ", \"absence\": ";
    appendJsonString(out, event.absence);
  }
  out += '}';
}

void appendJsonEvents(std::string& out, const DayTable& day) {
  const DayEvents& events = day.events;
  out += '{';
  bool first = true;
  const auto key = [&](std::string_view name) {
    out += first ? "\"" : ", \"";
    first = false;
    out += name;
    out += "\": ";
  };
  for (const EventField& field : kEventFields) {
    if (events.*field.event) {
      key(field.key);
      appendJsonEvent(out, day, *(events.*field.event));
    }
    if (field.event == &DayEvents::solarNoon && events.noonElevation) {
      key("noon_elevation");
      appendFixed(out, *events.noonElevation, decimalsOf(day));
    }
  }
  if (events.dayLength) {
    key("day_length");
    out += std::to_string(events.dayLength->count());
  }
  out += '}';
}

void appendJsonDayHead(std::string& out, const DayTable& day) {
  out += "{\"date\": \"" + calendar::isoDateText(day.date) + "\"";
  out += ", \"latitude\": ";
  appendFixed(out, day.place.latitude, 6);
  out += ", \"longitude\": ";
  appendFixed(out, day.place.longitude, 6);
  out += ", \"altitude\": ";
  appendFixed(out, day.place.altitude, 1);
  out += ", \"model\": ";
  appendJsonString(out, day.model != nullptr ? day.model->name : "");
  out += ", \"zone\": ";
  appendJsonString(out, day.zoneName);
  out += ", \"zone_source\": ";
  appendJsonString(out, zones::zoneSourceInfo(day.zoneSource).code);
  out += ", \"zone_source_detail\": ";
  appendJsonString(out, day.zoneDetail);
  out += ", \"offsets\": [";
  for (std::size_t i = 0; i < day.offsets.size(); ++i) {
    out += i == 0 ? "\"" : ", \"";
    text::appendUtcOffset(out, static_cast<int>(day.offsets[i].count()));
    out += '"';
  }
  out += "], \"events\": ";
  appendJsonEvents(out, day);
}

void openJsonDay(std::string& out, long index, long count) {
  if (count > 1) {
    out += index == 0 ? "[\n" : ",\n";
  }
}

void closeJsonDay(std::string& out, long index, long count) {
  if (count == 1 || index + 1 == count) {
    out += count > 1 ? "\n]\n" : "\n";
  }
}

void writeJson(std::string& out, const DayTable& day, long index, long count) {
  openJsonDay(out, index, count);
  appendJsonDayHead(out, day);
  const int decimals = decimalsOf(day);
  const bool refraction = refractionOf(day);
  out += ", \"rows\": [";
  IsoTimes times;
  for (std::size_t i = 0; i < day.rows.size(); ++i) {
    const TableRow& row = day.rows[i];
    out += i == 0 ? "\n  {\"time\": \"" : ",\n  {\"time\": \"";
    times.appendTime(out, row.utc, row.offset);
    out += "\", \"utc\": \"";
    times.appendUtc(out, row.utc);
    out += "\", \"solar_time\": \"";
    appendSolarTime(out, row.sight.hourAngle);
    out += "\", \"elevation\": ";
    appendFixed(out, row.sight.elevation, decimals);
    if (refraction) {
      out += ", \"apparent_elevation\": ";
      appendFixed(out, row.sight.apparentElevation, decimals);
    }
    out += ", \"azimuth\": ";
    appendFixed(out, row.sight.azimuth, decimals);
    out += '}';
  }
  out += day.rows.empty() ? "]}" : "\n]}";
  closeJsonDay(out, index, count);
}

void writeJsonEvents(std::string& out, const DayTable& day, long index, long count) {
  openJsonDay(out, index, count);
  appendJsonDayHead(out, day);
  out += '}';
  closeJsonDay(out, index, count);
}

// The tsv and csv rows carry no events, so none are searched for them. The chart (svg) is
// drawn from the sun model, not from rows, and has no writer here.
constexpr TableFormat kFormats[] = {
    {"text", writeText, writeTextEvents},
    {"tsv", writeTsv, writeTsvEvents, false},
    {"csv", writeCsv, writeCsvEvents, false},
    {"json", writeJson, writeJsonEvents},
    {"svg"},
};

}  // namespace

std::span<const TableFormat> tableFormats() {
  return kFormats;
}

const TableFormat* findTableFormat(std::string_view name) {
  for (const TableFormat& format : kFormats) {
    if (format.name == name) {
      return &format;
    }
  }
  return nullptr;
}

std::vector<std::string_view> tableFormatNames() {
  std::vector<std::string_view> names;
  for (const TableFormat& format : kFormats) {
    names.push_back(format.name);
  }
  names.push_back(kPageFormat);
  return names;
}

}  // namespace heliotab::present
