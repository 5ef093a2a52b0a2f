// Text, tsv, csv and json: the rows, and with --events one record of events per date.
#include "present/table_formats.hpp"

#include "present/data_text.hpp"
#include "present/event_records.hpp"
#include "present/row_columns.hpp"
#include "text/iso_time.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::present {
namespace {

int decimalsOf(const DayTable& day) {
  return day.model != nullptr ? day.model->angleDecimals : 4;
}

void appendOffsets(std::string& out, const DayTable& day) {
  for (std::size_t i = 0; i < day.offsets.size(); ++i) {
    out += i == 0 ? "" : " to ";
    text::appendUtcOffset(out, static_cast<int>(day.offsets[i].count()));
  }
}

// ---- text ----

// "  place Portland, OR, US, elevation 15 m (from FILE)" for a place found by name or read from
// the configuration file; nothing for coordinates on the command line.
void appendTextPlace(std::string& out, const DayTable& day) {
  if (day.placeName.empty() && day.placeOrigin.empty()) {
    return;
  }
  out += "  place";
  if (!day.placeName.empty()) {
    out += ' ' + day.placeName;
    if (day.placeElevation) {
      out += ", elevation ";
      appendFixed(out, *day.placeElevation, 0);
      out += " m";
    }
  }
  if (!day.placeOrigin.empty()) {
    out += " (from " + day.placeOrigin + ")";
  }
}

void appendTextHeader(std::string& out, const DayTable& day) {
  out += calendar::isoDateText(day.date);
  out += "  " + day.latitudeText + ' ' + day.longitudeText + (day.dms ? " (DD.MMSS)" : "");
  appendTextPlace(out, day);
  out +=
      "  zone " + day.zoneName + ' ' + zones::zoneSourceText(day.zoneSource, day.zoneDetail) + ' ';
  appendOffsets(out, day);
  out += "  model ";
  out += day.model != nullptr ? day.model->name : "";
  out += '\n';
  appendTextEvents(out, day);
}

void writeText(std::string& out, const DayTable& day, long index, long) {
  if (index > 0) {
    out += '\n';
  }
  appendTextHeader(out, day);
  const std::vector<RowColumn> columns = columnsOf(day, false);
  appendTextHead(out, columns);
  const int decimals = decimalsOf(day);
  for (const TableRow& row : day.rows) {
    appendTextRow(out, row, columns, decimals);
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
                    const std::vector<RowColumn>& columns, int decimals) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) {
      out += separator;
    }
    appendDataCell(out, times, row, rowColumnField(columns[i]), decimals);
  }
  out += '\n';
}

void writeSeparated(std::string& out, const DayTable& day, long index, char separator) {
  const std::vector<RowColumn> columns = columnsOf(day, true);
  if (index == 0) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      out += i == 0 ? "" : std::string(1, separator);
      out += rowColumnField(columns[i]).key;
    }
    out += '\n';
  }
  const int decimals = decimalsOf(day);
  IsoTimes times;
  for (const TableRow& row : day.rows) {
    appendRowCells(out, times, row, separator, columns, decimals);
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
    // The named place and its ground, which is not the observer's altitude above it.
    out += ", \"name\": ";
    if (day.placeName.empty()) {
      out += "null";
    } else {
      appendJsonString(out, day.placeName);
    }
    out += ", \"elevation\": ";
    if (day.placeElevation) {
      appendFixed(out, *day.placeElevation, 0);
    } else {
      out += "null";
    }
    out += ", \"from\": ";
    appendJsonString(out, day.placeOrigin.empty() ? "command line" : day.placeOrigin);
    out += "}, \"model\": ";
    appendJsonString(out, day.model != nullptr ? day.model->name : "");
    out += ", \"zone\": ";
    appendJsonString(out, day.zoneName);
    out += ", \"zone_source\": ";
    appendJsonString(out, zones::zoneSourceInfo(day.zoneSource).code);
    out += ", \"zone_source_detail\": ";
    appendJsonString(out, day.zoneDetail);
    out += ", \"days\": [\n";
  } else {
    out += ",\n";
  }
  out += "{\"date\": \"" + calendar::isoDateText(day.date) + "\"";
  out += ", \"offsets\": [";
  for (std::size_t i = 0; i < day.offsets.size(); ++i) {
    out += i == 0 ? "\"" : ", \"";
    text::appendUtcOffset(out, static_cast<int>(day.offsets[i].count()));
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

// {"time": "...", "elevation": 12.3456, ...}: the columns' keys, times as strings.
void appendJsonRow(std::string& out, IsoTimes& times, const TableRow& row,
                   const std::vector<RowColumn>& columns, int decimals) {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const RowColumnField& field = rowColumnField(columns[i]);
    out += i == 0 ? "{\"" : ", \"";
    out += field.key;
    out += "\": ";
    const bool text = field.type != CellType::kNumber;
    out += text ? "\"" : "";
    appendDataCell(out, times, row, field, decimals);
    out += text ? "\"" : "";
  }
  out += '}';
}

void writeJson(std::string& out, const DayTable& day, long index, long count) {
  openJsonDay(out, day, index);
  const int decimals = decimalsOf(day);
  const std::vector<RowColumn> columns = columnsOf(day, true);
  out += ", \"rows\": [";
  IsoTimes times;
  for (std::size_t i = 0; i < day.rows.size(); ++i) {
    out += i == 0 ? "\n  " : ",\n  ";
    appendJsonRow(out, times, day.rows[i], columns, decimals);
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

const TableFormat* findTableFormat(FormatKind kind) {
  return findTableFormat(formatName(kind));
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
