// A chart's title, zone and caption sentences.
#include "chart/chart_text.hpp"

#include <array>

#include "chart/chart_svg.hpp"
#include "text/iso_time.hpp"

namespace heliotab::chart {

std::string zoneSummary(const zones::TimeZone& zone,
                        const std::vector<almanac::UtcMoment>& moments) {
  std::vector<long> offsets;
  for (const almanac::UtcMoment moment : moments) {
    const long offset = static_cast<long>(zone.offsetAt(moment).count());
    bool known = false;
    for (const long o : offsets) {
      known = known || o == offset;
    }
    if (!known) {
      offsets.push_back(offset);
    }
  }
  std::string text = "zone " + zone.name() + " (UTC";
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    text += (i == 0 ? "" : " and UTC") + text::offsetMinutesText(offsets[i], "\xE2\x88\x92");
  }
  return text + ")";
}

std::string chartTitle(const ChartRequest& request, const std::string& dates,
                       const std::string& zone) {
  return "Sun path at " + request.placeText + ", " + dates + ", " + zone + ", " +
         request.model->info().name + " model";
}

std::vector<std::string> conventionSentences(const ChartRequest& request, const std::string& zone) {
  const almanac::ModelInfo& info = request.model->info();
  return {"Latitude and longitude " + request.placeText + "; times are the " + zone.substr(5) +
              " clock" + (request.zoneSource.empty() ? "" : " " + request.zoneSource) +
              (request.solarTime ? ", hour lines local apparent solar time." : ".") +
              " Azimuth in degrees from north through east; elevation of the sun's centre above "
              "the geometric horizon, without refraction, as in the table's elevation column.",
          "The " + info.name + " model. " + info.description +
              " Measured accuracy: " + info.accuracy + "."};
}

std::string eventClock(const zones::TimeZone& zone, almanac::UtcMoment moment) {
  const long long local = zones::localOf(zone, moment).time_since_epoch().count();
  long long second = local % 86400;
  if (second < 0) {
    second += 86400;
  }
  return text::clockTimeText(static_cast<long>(second));
}

std::string durationText(std::chrono::seconds length) {
  const long minutes = static_cast<long>((length.count() + 30) / 60);
  const long m = minutes % 60;
  return std::to_string(minutes / 60) + " h " + (m < 10 ? "0" : "") + std::to_string(m) + " min";
}

std::string absenceText(almanac::Absence absence, const almanac::EventKindRow& row) {
  if (absence == almanac::Absence::kPolarDay) {
    return "polar day: the sun does not set";
  }
  if (absence == almanac::Absence::kPolarNight) {
    return "polar night: the sun does not rise";
  }
  return almanac::absenceWords(absence, row, row.elevation);
}

std::string monthDayText(const calendar::CivilDate& date) {
  constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kMonths[static_cast<std::size_t>(date.month - 1)]) + " " +
         std::to_string(date.day);
}

}  // namespace heliotab::chart
