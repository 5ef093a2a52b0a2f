// Text, tsv, csv and json.
#include "present/table_formats.hpp"

#include "present/table_svg.hpp"

#include <array>
#include <cstdio>

namespace heliotab::present {
namespace {

// Appends `text` padded on the left to `width`.
void rightAligned(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
  out += text;
}

std::string zoneText(int zoneHours) {
  return std::string("GMT") + (zoneHours < 0 ? "-" : "+") + std::to_string(std::abs(zoneHours));
}

std::string_view polarText(PolarState polar) {
  return polar == PolarState::kDay ? "the sun stays up" : "the sun stays down";
}

void writeText(std::string& out, const DayTable& day, long index, long) {
  if (index > 0) {
    out += '\n';
  }
  out += calendar::isoDateText(day.date);
  out += "  " + day.latitudeText + ' ' + day.longitudeText + (day.dms ? " (DD.MMSS)" : "");
  out += "  zone " + zoneText(day.zoneHours);
  if (day.polar == PolarState::kNone) {
    out += "  sunrise " + day.sunrise + "  sunset " + day.sunset + '\n';
  } else {
    out += "  sunrise none  sunset none (";
    out += polarText(day.polar);
    out += ")\n";
  }
  out += "Date          GMT   Zone  Solar  Elev.  Azimuth\n";
  for (const DayRow& row : day.rows) {
    out += calendar::isoDateText(row.date);
    rightAligned(out, row.gmt, 7);
    rightAligned(out, row.zoneTime, 7);
    rightAligned(out, row.solarTime, 7);
    rightAligned(out, row.elevation, 7);
    rightAligned(out, row.azimuth, 9);
    out += '\n';
  }
}

void writeSeparated(std::string& out, const DayTable& day, long index, char separator) {
  if (index == 0) {
    const std::array<std::string_view, 6> heads = {"date",       "gmt",       "zone_time",
                                                   "solar_time", "elevation", "azimuth"};
    for (std::size_t i = 0; i < heads.size(); ++i) {
      if (i > 0) {
        out += separator;
      }
      out += heads[i];
    }
    out += '\n';
  }
  for (const DayRow& row : day.rows) {
    out += calendar::isoDateText(row.date);
    for (const std::string* text :
         {&row.gmt, &row.zoneTime, &row.solarTime, &row.elevation, &row.azimuth}) {
      out += separator;
      out += *text;
    }
    out += '\n';
  }
}

void writeTsv(std::string& out, const DayTable& day, long index, long) {
  writeSeparated(out, day, index, '\t');
}

void writeCsv(std::string& out, const DayTable& day, long index, long) {
  writeSeparated(out, day, index, ',');
}

// Degrees as a JSON number: six decimals, trailing zeros dropped.
std::string jsonDegrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string digits = text;
  while (digits.back() == '0' && digits[digits.size() - 2] != '.') {
    digits.pop_back();
  }
  return digits;
}

std::string jsonString(std::string_view text) {
  // The texts here are dates, times and digits: nothing needs an escape.
  return "\"" + std::string(text) + "\"";
}

void writeJson(std::string& out, const DayTable& day, long index, long count) {
  if (count > 1) {
    out += index == 0 ? "[\n" : ",\n";
  }
  out += "{\"date\": " + jsonString(calendar::isoDateText(day.date));
  out += ", \"latitude\": " + jsonDegrees(day.latitudeDeg);
  out += ", \"longitude\": " + jsonDegrees(day.longitudeDeg);
  out += ", \"zone_hours\": " + std::to_string(day.zoneHours);
  const bool crosses = day.polar == PolarState::kNone;
  out += ", \"sunrise\": " + (crosses ? jsonString(day.sunrise) : std::string("null"));
  out += ", \"sunset\": " + (crosses ? jsonString(day.sunset) : std::string("null"));
  out += ", \"polar\": ";
  out += crosses ? "null" : (day.polar == PolarState::kDay ? "\"day\"" : "\"night\"");
  out += ", \"rows\": [";
  for (std::size_t i = 0; i < day.rows.size(); ++i) {
    const DayRow& row = day.rows[i];
    out += i == 0 ? "\n  " : ",\n  ";
    out += "{\"date\": " + jsonString(calendar::isoDateText(row.date));
    out += ", \"gmt\": " + jsonString(row.gmt);
    out += ", \"zone_time\": " + jsonString(row.zoneTime);
    out += ", \"solar_time\": " + jsonString(row.solarTime);
    out += ", \"elevation\": " + row.elevation;
    out += ", \"azimuth\": " + row.azimuth + "}";
  }
  out += day.rows.empty() ? "]}" : "\n]}";
  if (count == 1 || index + 1 == count) {
    out += count > 1 ? "\n]\n" : "\n";
  }
}

constexpr TableFormat kFormats[] = {
    {"text", writeText},
    {"tsv", writeTsv},
    {"csv", writeCsv},
    {"json", writeJson},
    {"svg", nullptr, writeSunPathSvg},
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
  return names;
}

}  // namespace heliotab::present
