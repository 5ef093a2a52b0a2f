// A chart document as a whole: which kind a request gets, what its title, description and
// caption name, that every line group is labelled for readers that cannot see it, and that its
// texts are escaped and wrapped to the canvas.
#include "chart/chart.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <set>

#include "chart/chart_svg.hpp"
#include "chart/chart_text.hpp"
#include "chart/label_space.hpp"
#include "chart/sky_lines.hpp"
#include "zones/zone_database.hpp"

namespace heliotab::chart {
namespace {

struct ChartSetup {
  std::unique_ptr<almanac::SunModel> model = almanac::make1987Model();
  std::unique_ptr<zones::TimeZone> zone = zones::fixedZone("GMT-5", std::chrono::hours{-5});
  ChartRequest request;
  ChartSetup() {
    request.model = model.get();
    request.zone = zone.get();
    request.place = {40.0, -75.0, 0.0};
    request.placeText = "40.0000N 75.0000W";
    request.date = {2026, 6, 21};
  }
};

TEST(ChartRequest, TheKindFollowsTheNumberOfDatesUnlessOneIsAskedFor) {
  struct Case {
    long days;
    std::optional<ChartKind> asked;
    ChartKind kind;
    bool drawable;
  };
  const Case cases[] = {
      {1, std::nullopt, ChartKind::kDay, true},
      {2, std::nullopt, ChartKind::kDays, true},
      {7, std::nullopt, ChartKind::kDays, true},
      {8, std::nullopt, ChartKind::kYear, true},
      {3650, std::nullopt, ChartKind::kYear, true},
      {1, ChartKind::kYear, ChartKind::kYear, true},
      {1, ChartKind::kDays, ChartKind::kDays, true},
      {3, ChartKind::kDay, ChartKind::kDay, false},
      {30, ChartKind::kDays, ChartKind::kDays, false},
  };
  for (const Case& c : cases) {
    ChartRequest request;
    request.days = c.days;
    request.kind = c.asked;
    EXPECT_EQ(chartKindOf(request), c.kind) << c.days;
    EXPECT_EQ(chartRequestError(request).empty(), c.drawable) << c.days;
  }
  // Solar hours are the year chart's hour lines; a day chart has none.
  ChartRequest request;
  request.hourClock = HourClock::kSolar;
  EXPECT_FALSE(chartRequestError(request).empty());
  request.days = 8;
  EXPECT_TRUE(chartRequestError(request).empty());
}

TEST(ChartDocument, TitleDescriptionAndCaptionNameThePlaceDatesZoneAndModel) {
  for (const ChartKind kind : {ChartKind::kDay, ChartKind::kDays, ChartKind::kYear}) {
    ChartSetup s;
    s.request.kind = kind;
    s.request.days = kind == ChartKind::kDays ? 3 : 1;
    s.request.placeText = "40<N & 75W";
    const std::string svg = drawChart(s.request);
    const std::string title =
        svg.substr(svg.find("<title"), svg.find("</title>") - svg.find("<title"));
    const std::string desc = svg.substr(svg.find("<desc"), svg.find("</desc>") - svg.find("<desc"));
    for (const std::string& text : {title, desc}) {
      EXPECT_NE(text.find("40&lt;N &amp; 75W"), std::string::npos) << text;
      EXPECT_NE(text.find("2026-06-21"), std::string::npos) << text;
      EXPECT_NE(text.find("GMT-5"), std::string::npos) << text;
      EXPECT_NE(text.find("1987 model"), std::string::npos) << text;
    }
    EXPECT_EQ(svg.find("40<N"), std::string::npos);
    EXPECT_NE(svg.find(s.model->info().accuracy), std::string::npos);
    EXPECT_NE(svg.find("prefers-color-scheme: dark"), std::string::npos);

    // Every group of lines says what it is.
    const std::regex group("<g class=\"(sun-path|date-line|hour-line)\"[^>]*>");
    int groups = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), group);
         it != std::sregex_iterator(); ++it) {
      ++groups;
      EXPECT_NE(it->str().find("aria-label=\""), std::string::npos) << it->str();
    }
    EXPECT_GT(groups, 0);
  }
}

TEST(ChartDocument, HourDotsOnlyAtWholeHoursOfTheZoneClock) {
  ChartSetup s;
  s.request.rows = {9 * 3600 + 40 * 60, 12 * 3600, 20};  // 09:40, 10:00, ... 12:00
  const std::string svg = drawChart(s.request);
  const std::regex hour("<g class=\"hour\"><title>([0-9:]+)</title>");
  std::vector<std::string> hours;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), hour); it != std::sregex_iterator();
       ++it) {
    hours.push_back((*it)[1]);
  }
  EXPECT_EQ(hours, (std::vector<std::string>{"10:00", "11:00", "12:00"}));
}

TEST(ChartDocument, CaptionTextIsWrappedToTheCanvasKeepingEveryWord) {
  const std::string text =
      "Sun positions from the modern model, within 0.0003 degree of the reference from 1800 to "
      "2199; elevation of the sun's centre above the geometric horizon, without refraction, as "
      "in the table's elevation column, and a long zone name America/Argentina/ComodRivadavia.";
  const std::vector<std::string> lines = wrapText(text, 12.0, 400.0);
  EXPECT_GT(lines.size(), 2u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(textWidth(line, 12.0), 400.0) << line;
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_EQ(joined, text);
}

TEST(ChartDocument, InTheTropicsTheChartCentresOnTheSideOfNoonAndSaysSo) {
  struct Case {
    double latitude;
    calendar::CivilDate date;
    std::optional<double> asked;
    const char* azimuthMin;
    const char* words;
  };
  const Case cases[] = {
      {10.0, {2026, 6, 21}, std::nullopt, "-180", "centred on the north, where the sun stands"},
      {10.0, {2026, 12, 21}, std::nullopt, "0", "centred on the south, where the sun stands"},
      {10.0, {2026, 6, 21}, 180.0, "0", "centred on the south, as --centre asks"},
      {40.0, {2026, 6, 21}, std::nullopt, "0", ""},
  };
  for (const Case& c : cases) {
    for (const ChartKind kind : {ChartKind::kDay, ChartKind::kYear}) {
      ChartSetup s;
      s.request.place.latitude = c.latitude;
      s.request.date = c.date;
      s.request.centre = c.asked;
      s.request.kind = kind;
      const std::string svg = drawChart(s.request);
      EXPECT_NE(svg.find(std::string("data-azimuth-min=\"") + c.azimuthMin + "\""),
                std::string::npos)
          << c.latitude << " " << calendar::isoDateText(c.date);
      EXPECT_EQ(svg.find("centred on the") != std::string::npos, *c.words != '\0');
      // The caption wraps its lines; its first words stay on one.
      EXPECT_NE(svg.find(std::string(c.words).substr(0, 20)), std::string::npos) << c.words;
    }
  }
}

// An hour dot of a days chart with its path's date and its label, where it has one.
struct HourDot {
  std::string date;
  std::string time;
  Point at;
  std::optional<Box> label;
};

std::vector<HourDot> hourDots(const std::string& svg) {
  const std::regex path("<g class=\"sun-path\" data-date=\"([0-9-]+)\"");
  const std::regex dot(
      "<g class=\"hour\"><title>([0-9:]+)</title><circle[^>]* cx=\"([0-9.]+)\" "
      "cy=\"([0-9.]+)\"[^>]*/>(<text x=\"([0-9.]+)\" y=\"([0-9.]+)\" font-size=\"([0-9.]+)\" "
      "text-anchor=\"(start|middle|end)\"[^>]*>([^<]*)</text>)?");
  std::vector<HourDot> dots;
  std::string date;
  const std::regex either("(" + std::string("<g class=\"sun-path\"[^>]*>") +
                          ")|(<g class=\"hour\">)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), either); it != std::sregex_iterator();
       ++it) {
    std::smatch m;
    const std::string rest = svg.substr(static_cast<std::size_t>(it->position()), 400);
    if (std::regex_search(rest, m, path, std::regex_constants::match_continuous)) {
      date = m[1];
    } else if (std::regex_search(rest, m, dot, std::regex_constants::match_continuous)) {
      HourDot d{date, m[1], {std::stod(m[2]), std::stod(m[3])}, std::nullopt};
      if (m[4].matched) {
        EXPECT_EQ(m[9], d.time) << date;  // each date's own reading
        const Anchor anchor = m[8] == "start"    ? Anchor::kStart
                              : m[8] == "middle" ? Anchor::kMiddle
                                                 : Anchor::kEnd;
        d.label = textBox(std::stod(m[5]), std::stod(m[6]), std::string(m[9]), std::stod(m[7]),
                          anchor, false);
      }
      dots.push_back(d);
    }
  }
  return dots;
}

double pointToBox(const Point& p, const Box& b) {
  return std::hypot(std::max({b.left - p.x, 0.0, p.x - b.right}),
                    std::max({b.top - p.y, 0.0, p.y - b.bottom}));
}

TEST(ChartDocument, ADaysChartAcrossAClockChangeLabelsEachReadingBesideItsOwnDots) {
  std::string error;
  const std::unique_ptr<zones::TimeZone> london = zones::databaseZone("Europe/London", error);
  if (london == nullptr) {
    GTEST_SKIP() << "no zone database: " << error;
  }
  ChartSetup s;
  s.request.zone = london.get();
  s.request.place = {51.5, -0.1, 0.0};
  s.request.date = {2026, 3, 26};  // the clock goes ahead on the 29th
  s.request.days = 7;
  const std::string svg = drawChart(s.request);
  const std::vector<HourDot> dots = hourDots(svg);
  ASSERT_FALSE(dots.empty());
  // The readings before and after the change, each on the outermost path of its dates.
  std::set<std::string> labelled;
  for (const HourDot& d : dots) {
    if (d.label) {
      labelled.insert(d.date);
    }
  }
  EXPECT_EQ(labelled, (std::set<std::string>{"2026-03-26", "2026-04-01"}));
  const auto apart = [](const HourDot& a, const HourDot& b) {
    return std::hypot(a.at.x - b.at.x, a.at.y - b.at.y);
  };
  for (const HourDot& d : dots) {
    if (!d.label) {
      continue;
    }
    const double own = pointToBox(d.at, *d.label);
    for (const HourDot& other : dots) {
      // No dot of another reading nearer the label than its own; and the dots of the same
      // moment that read another hour have a label of their hour beside them.
      if (other.time == d.time) {
        continue;
      }
      EXPECT_GT(pointToBox(other.at, *d.label), own)
          << d.date << " " << d.time << " against " << other.date << " " << other.time;
      if (apart(other, d) < 12.0) {
        EXPECT_TRUE(std::any_of(dots.begin(), dots.end(),
                                [&](const HourDot& told) {
                                  return told.label && told.time == other.time &&
                                         apart(told, other) < 12.0;
                                }))
            << d.date << " " << d.time << " beside " << other.date << " " << other.time;
      }
    }
  }
  EXPECT_NE(svg.find("2026-03-26&apos;s path (UTC+00:00)"), std::string::npos);
  EXPECT_NE(svg.find("2026-04-01&apos;s (UTC+01:00)"), std::string::npos);
}

// Whether each hour line drawn above a year chart's horizon carries its label: the hour lines
// whose points stand above the horizon and have no text.
std::vector<std::string> unlabelledHourLines(const std::string& svg) {
  std::smatch sky;
  std::regex_search(svg, sky,
                    std::regex("id=\"sky\"><rect x=\"[-\\d.]+\" y=\"([-\\d.]+)\" "
                               "width=\"[-\\d.]+\" height=\"([-\\d.]+)\""));
  const double horizon = std::stod(sky[1]) + std::stod(sky[2]);
  std::vector<std::string> unlabelled;
  const std::string open = "<g class=\"hour-line\"";
  for (std::size_t at = svg.find(open); at != std::string::npos;) {
    const std::size_t next = svg.find("<g class=\"", at + open.size());
    const std::string group = svg.substr(at, next - at);
    bool drawn = false;
    const std::regex point(",([-\\d.]+)[ \"]");
    for (auto it = std::sregex_iterator(group.begin(), group.end(), point);
         it != std::sregex_iterator(); ++it) {
      drawn = drawn || std::stod((*it)[1]) < horizon - 0.5;
    }
    if (drawn && !std::regex_search(group, std::regex("class=\"halo\">\\d\\d:00<"))) {
      unlabelled.push_back(group.substr(0, group.find('>')));
    }
    at = svg.find(open, at + open.size());
  }
  return unlabelled;
}

TEST(ChartDocument, AYearChartLabelsTheHourLinesThatStayLowAmongTheDateLinesEnds) {
  struct Case {
    double latitude;
    double longitude;
    const char* zone;
    HourClock clock;
  };
  // An hour that rises a few degrees on summer evenings, between two date lines' ends and
  // crossed by a third; one that rises a fraction of a degree on summer nights.
  const Case cases[] = {
      {40.0, -75.0, "America/New_York", HourClock::kSolar},
      {65.0, 25.0, "Europe/Helsinki", HourClock::kStandard},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::unique_ptr<zones::TimeZone> zone = zones::databaseZone(c.zone, error);
    if (zone == nullptr) {
      GTEST_SKIP() << "no zone database: " << error;
    }
    ChartSetup s;
    s.request.zone = zone.get();
    s.request.place = {c.latitude, c.longitude, 0.0};
    s.request.kind = ChartKind::kYear;
    s.request.hourClock = c.clock;
    const std::vector<std::string> unlabelled = unlabelledHourLines(drawChart(s.request));
    EXPECT_TRUE(unlabelled.empty()) << c.latitude << " " << c.zone << ": " << unlabelled.front();
  }
}

TEST(ChartText, TheCaptionNamesWhenTheClockRunsAheadOfStandardTime) {
  struct Case {
    const char* zone;
    long standardHours;
    const char* words;
  };
  const Case cases[] = {
      {"America/New_York", -5, "the clock is one hour ahead from 8 March to 1 November"},
      {"Australia/Sydney", 10,
       "the clock is one hour ahead from the start of the year to 5 April and one hour ahead "
       "from 4 October to the end of the year"},
      {"Asia/Tokyo", 9, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::unique_ptr<zones::TimeZone> zone = zones::databaseZone(c.zone, error);
    if (zone == nullptr) {
      GTEST_SKIP() << "no zone database: " << error;
    }
    EXPECT_EQ(standardOffset(*zone, 2026), std::chrono::hours{c.standardHours}) << c.zone;
    EXPECT_EQ(summerTimeWords(*zone, 2026, standardOffset(*zone, 2026)), c.words) << c.zone;
  }
}

}  // namespace
}  // namespace heliotab::chart
