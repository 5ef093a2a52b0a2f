// Text, tsv, csv and json: the rows, and with --events one record of events per date.
#include "present/table_formats.hpp"

#include "present/data_text.hpp"
#include "present/event_records.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::present {
namespace {

int decimalsOf(const DayTable& day) {
  return day.model != nullptr ? day.model->angleDecimals : 4;
}

bool refractionOf(const DayTable& day) {
  return day.model != nullptr && day.model->refraction;
}

void appendOffsets(std::string& out, const DayTable& day) {
  for (std::size_t i = 0; i < day.offsets.size(); ++i) {
    out += i == 0 ? "" : " to ";
    out += zones::offsetText(day.offsets[i]);
  }
}

// ---- text ----

void appendTextHeader(std::string& out, const DayTable& day) {
  out += calendar::isoDateText(day.date);
  out += "  " + day.latitudeText + ' ' + day.longitudeText + (day.dms ? " (DD.MMSS)" : "");
  out += "  zone " + day.zoneName + ' ';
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
    out += zones::offsetText(row.offset);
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

void writeSeparatedEvents(std::string& out, const DayTable& day, long index, char separator) {
  if (index == 0) {
    appendEventHeader(out, separator);
  }
  appendEventRecords(out, day, separator);
}

void writeTsvEvents(std::string& out, const DayTable& day, long index, long) {
  writeSeparatedEvents(out, day, index, '\t');
}

void writeCsvEvents(std::string& out, const DayTable& day, long index, long) {
  writeSeparatedEvents(out, day, index, ',');
}

// ---- json ----

// The whole run is one object: the place, the model and the zone, then a "days" array with
// one object per date, whatever the number of dates and whether --events is given.
void openJsonDay(std::string& out, const DayTable& day, long index) {
  if (index == 0) {
    out += "{\"place\": {\"latitude\": ";
    appendFixed(out, day.place.latitude, 6);
    out += ", \"longitude\": ";
    appendFixed(out, day.place.longitude, 6);
    out += ", \"altitude\": ";
    appendFixed(out, day.place.altitude, 1);
    out += "}, \"model\": ";
    appendJsonString(out, day.model != nullptr ? day.model->name : "");
    out += ", \"zone\": ";
    appendJsonString(out, day.zoneName);
    out += ", \"days\": [\n";
  } else {
    out += ",\n";
  }
  out += "{\"date\": \"" + calendar::isoDateText(day.date) + "\"";
  out += ", \"offsets\": [";
  for (std::size_t i = 0; i < day.offsets.size(); ++i) {
    out += i == 0 ? "\"" : ", \"";
    out += zones::offsetText(day.offsets[i]);
    out += '"';
  }
  out += "], ";
  appendJsonEvents(out, day);
}

void closeJsonDay(std::string& out, long index, long count) {
  if (index + 1 == count) {
    out += "\n]}\n";
  }
}

void writeJson(std::string& out, const DayTable& day, long index, long count) {
  openJsonDay(out, day, index);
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
  openJsonDay(out, day, index);
  out += ", \"rows\": []}";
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
