// The page's rows in aligned columns, as the interactive page prints them.
#include "present/page_format.hpp"

#include <cstdlib>

namespace heliotab::present {
namespace {

// Appends `text` padded on the left to `width`.
void rightAligned(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
  out += text;
}

// The page's zone, east positive: "GMT-5".
std::string zoneText(int zoneHours) {
  return std::string("GMT") + (zoneHours < 0 ? "-" : "+") + std::to_string(std::abs(zoneHours));
}

std::string_view polarText(PolarState polar) {
  return polar == PolarState::kDay ? "the sun stays up" : "the sun stays down";
}

}  // namespace

void writePageDay(std::string& out, const PageDay& day, long index) {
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
  calendar::IsoDateCache dates;
  for (const PageRow& row : day.rows) {
    out += dates.textOf(row.date);
    rightAligned(out, row.gmt, 7);
    rightAligned(out, row.zoneTime, 7);
    rightAligned(out, row.solarTime, 7);
    rightAligned(out, row.elevation, 7);
    rightAligned(out, row.azimuth, 9);
    out += '\n';
  }
}

}  // namespace heliotab::present
