// Fuzzes the table command's options over arbitrary word lists (the data split into words at
// NUL and line feed bytes, after the program's name). What it checks:
// - an error is one line of printable ASCII: no control byte of the words reaches it;
// - accepted values lie within the bounds the usage text documents;
// - the row columns are names without commas, each once, and --above a level within -90..90;
// - an accepted request, run (at most two dates, hourly steps or wider) through every format
//   and the events (with up to four --angle levels), with the chosen columns where the model
//   gives them and the rows --above keeps, never writes nan, inf or a NUL, and never meets a value
//   it cannot write; the columns a model refuses are refused with one line that names the refused
//   column.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/checked.hpp"
#include "arithmetic/notation.hpp"
#include "chart/chart.hpp"
#include "fuzz_words.hpp"
#include "input/table_options.hpp"
#include "present/data_text.hpp"
#include "present/page_format.hpp"
#include "present/row_columns.hpp"
#include "present/table_formats.hpp"
#include "suns/model_choice.hpp"
#include "table/page_days.hpp"
#include "table/sun_table.hpp"
#include "zones/zone_choice.hpp"

namespace {

using namespace heliotab;

std::vector<std::string_view> splitWords(std::string_view data) {
  return fuzz::splitWords(data, "heliotab-table");
}

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool within(double value, double lowest, double highest) {
  return value >= lowest && value <= highest;
}

void checkBounds(const input::TableOptions& o) {
  if (o.place.dms) {
    require(within(o.place.latitudeDms, -89.999999, 89.999999));
    require(within(o.place.longitudeDms, -179.999999, 179.9999));
    // Minutes below 60: never past the poles.
    require(std::fabs(arithmetic::ddmmssToDecimal(o.place.latitudeDms)) < 90);
  } else {
    require(within(o.place.latitude, -90, 90));
    require(within(o.place.longitude, -180, 180));
  }
  require(within(o.place.altitude, -500, 10000));
  require(within(o.days, 1, 36600));
  require(within(o.fromSeconds, 0, 86400));
  require(!o.toSeconds || (within(*o.toSeconds, 0, 86400) && *o.toSeconds >= o.fromSeconds));
  require(within(o.stepMinutes, 1, 720));
  require(within(o.settings.atmosphere.pressureHpa, 0, 1200));
  require(within(o.settings.atmosphere.temperatureC, -100, 100));
  require(!o.settings.deltaTSeconds || within(*o.settings.deltaTSeconds, -3600, 3600));
  for (const double angle : o.angles) {
    require(within(angle, -90, 90));
  }
  if (o.date) {
    require(calendar::isValidDate(*o.date));
  }
  require(!o.above || within(*o.above, -90, 90));
  for (std::size_t i = 0; i < o.columns.size(); ++i) {
    require(!o.columns[i].empty() && o.columns[i].find(',') == std::string::npos);
    require(std::count(o.columns.begin(), o.columns.end(), o.columns[i]) == 1);
  }
}

// The columns the options name, as the command chooses them; empty when the model refuses one,
// whose error names it.
std::vector<present::RowColumn> chosenColumns(const input::TableOptions& options,
                                              const almanac::ModelInfo& info) {
  if (options.columns.empty()) {
    return {};
  }
  const present::ColumnChoice choice = present::chooseColumns(options.columns, info);
  require(choice.columns.empty() != choice.error.empty());
  if (!choice.error.empty()) {
    require(choice.error.starts_with("--columns: expected ") &&
            choice.error.find(", got '") != std::string::npos);
    for (char c : choice.error) {
      require(c >= 0x20 && c < 0x7f);
    }
  }
  require(choice.columns.empty() || choice.columns.size() == options.columns.size());
  return choice.columns;
}

// No nan, inf or NUL anywhere but inside the zone's own name.
void checkWritten(std::string out, const std::string& zoneName) {
  if (!zoneName.empty()) {
    for (std::size_t at; (at = out.find(zoneName)) != std::string::npos;) {
      out.erase(at, zoneName.size());
    }
  }
  for (char& c : out) {
    require(c != '\0');
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  require(out.find("nan") == std::string::npos && out.find("inf") == std::string::npos);
}

void runRequest(input::TableOptions options) {
  const auto model = suns::makeModel(options.model, options.settings);
  require(model != nullptr);
  const almanac::ModelInfo& info = model->info();
  const calendar::CivilDate first = options.date.value_or(calendar::CivilDate{2026, 12, 25});
  if (!input::dateRangeError(options, first, {info.firstYear, 1, 1}, {info.lastYear, 12, 31},
                             info.name)
           .empty()) {
    return;
  }
  options.days = std::min(options.days, 2);
  options.stepMinutes = std::max(options.stepMinutes, 60);
  options.angles.resize(std::min<std::size_t>(options.angles.size(), 4));
  const almanac::Place place = table::placeOf(options.place);
  const std::string zoneName =
      !options.zone.empty() ? options.zone : (info.writesPages ? info.defaultZone : "UTC");
  const zones::ZoneChoice zone =
      zones::chooseZone(zoneName, {place.latitude, place.longitude, options.placeZone});
  if (!zone.zone) {
    return;
  }
  try {
    if (info.writesPages && options.toSeconds.value_or(0) % 60 == 0 &&
        options.fromSeconds % 60 == 0) {
      std::string page;
      for (long i = 0; i < options.days; ++i) {
        present::writePageDay(page,
                              table::buildPageDay(options.place, calendar::addDays(first, i),
                                                  table::rowRangeOf(options)),
                              i);
      }
      checkWritten(page, "");
    }
    const table::SunTableRequest request{.model = model.get(),
                                         .zone = zone.zone.get(),
                                         .given = options.place,
                                         .fromSeconds = options.fromSeconds,
                                         .toSeconds = options.toSeconds,
                                         .stepMinutes = options.stepMinutes,
                                         .angles = options.angles,
                                         .columns = chosenColumns(options, info),
                                         .above = options.above};
    std::vector<present::DayTable> days;
    for (long i = 0; i < options.days; ++i) {
      days.push_back(table::buildSunTable(request, calendar::addDays(first, i)));
    }
    for (const present::TableFormat& format : present::tableFormats()) {
      std::string out;
      if (format.writeDay == nullptr) {
        // The chart, drawn from the model at the rows' moments.
        chart::ChartRequest chartRequest;
        chartRequest.model = model.get();
        chartRequest.zone = zone.zone.get();
        chartRequest.place = place;
        chartRequest.placeText = table::placeText(options.place);
        chartRequest.date = first;
        chartRequest.days = options.days;
        chartRequest.rows = {options.fromSeconds, options.toSeconds, options.stepMinutes};
        chartRequest.projection = options.projection;
        if (options.centre) {
          chartRequest.centre = *options.centre == chart::CentreSide::kNorth ? 0.0 : 180.0;
        }
        chartRequest.fit = options.fit;
        chartRequest.hourClock = options.solarTime    ? chart::HourClock::kSolar
                                 : options.civilClock ? chart::HourClock::kCivil
                                                      : chart::HourClock::kStandard;
        if (options.chart == chart::ChartKind::kYear) {
          chartRequest.kind = options.chart;
        }
        if (chart::chartRequestError(chartRequest).empty()) {
          out = chart::drawChart(chartRequest);
        }
      }
      for (long i = 0; i < options.days; ++i) {
        if (format.writeDay != nullptr) {
          format.writeDay(out, days[static_cast<std::size_t>(i)], i, options.days);
        }
        if (format.writeEvents != nullptr) {
          format.writeEvents(out, days[static_cast<std::size_t>(i)], i, options.days);
        }
      }
      checkWritten(out, zone.zone->name());
    }
  } catch (const arithmetic::DivisionByZero&) {
    // The 1987 formulas' own fault, which the command reports with status 2.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const input::TableOptionsResult result =
      input::parseTableOptions(splitWords(text), present::tableFormatNames());
  if (!result.options) {
    require(!result.error.empty());
    for (char c : result.error) {
      require(c >= 0x20 && c < 0x7f);
    }
    return 0;
  }
  if (result.options->help || result.options->version) {
    return 0;
  }
  checkBounds(*result.options);
  runRequest(*result.options);
  return 0;
}
