// A chart's title, zone and caption sentences.
#include "chart/chart_text.hpp"

#include <array>

#include "chart/chart_svg.hpp"
#include "chart/sky_lines.hpp"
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
    text += (i == 0 ? "" : " and UTC") + text::displayOffsetText(offsets[i]);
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
              " clock" + (request.zoneSource.empty() ? "" : " " + request.zoneSource) + "." +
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

namespace {

std::string amountText(std::chrono::seconds ahead) {
  const long minutes = static_cast<long>(ahead.count() / 60);
  if (minutes == 60) {
    return "one hour";
  }
  if (minutes == 30) {
    return "half an hour";
  }
  if (minutes % 60 == 0) {
    return std::to_string(minutes / 60) + " hours";
  }
  return std::to_string(minutes) + " minutes";
}

std::string dayMonthText(const calendar::CivilDate& date) {
  constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
  return std::to_string(date.day) + " " + kMonths[static_cast<std::size_t>(date.month - 1)];
}

}  // namespace

std::string summerTimeWords(const zones::TimeZone& zone, int year, std::chrono::seconds standard) {
  // The clock's offset at noon of each date: a change takes effect on the date it happens.
  struct Period {
    calendar::CivilDate from;
    std::optional<calendar::CivilDate> to;  // none: to the end of the year
    std::chrono::seconds ahead;
  };
  std::vector<Period> periods;
  bool open = false;
  for (calendar::CivilDate date{year, 1, 1}; date.year == year; date = calendar::addDays(date, 1)) {
    const std::chrono::seconds ahead = zone.offsetAt(clockMoment(zone, date, 12 * 60)) - standard;
    if (open && ahead != periods.back().ahead) {
      periods.back().to = date;
      open = false;
    }
    if (!open && ahead.count() != 0) {
      periods.push_back({date, std::nullopt, ahead});
      open = true;
    }
  }
  std::string text;
  for (const Period& p : periods) {
    const std::string from =
        p.from.month == 1 && p.from.day == 1 ? "the start of the year" : dayMonthText(p.from);
    const std::string to = p.to ? dayMonthText(*p.to) : "the end of the year";
    text += (text.empty() ? "the clock is " : " and ") + amountText(p.ahead) +
            (p.ahead.count() > 0 ? " ahead" : " behind") + " from " + from + " to " + to;
  }
  return text;
}

std::string monthDayText(const calendar::CivilDate& date) {
  constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return std::string(kMonths[static_cast<std::size_t>(date.month - 1)]) + " " +
         std::to_string(date.day);
}

}  // namespace heliotab::chart
