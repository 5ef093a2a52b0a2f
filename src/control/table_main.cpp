// Entry of heliotab-table: reads the options, chooses the model and the zone, walks each date and
// writes its rows or its events in the chosen format to standard output. No screen, no
// questions; the system clock is read only for the date of today.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/model_choice.hpp"
#include "arithmetic/checked.hpp"
#include "chart/chart.hpp"
#include "console/output.hpp"
#include "control/info_words.hpp"
#include "control/sun_table.hpp"
#include "control/table_days.hpp"
#include "input/table_options.hpp"
#include "present/data_text.hpp"
#include "present/page_format.hpp"
#include "present/table_formats.hpp"
#include "zones/zone_choice.hpp"
#include "zones/zone_database.hpp"

namespace {

using namespace heliotab;

constexpr int kUsageStatus = 2;
constexpr int kFaultStatus = 2;
constexpr std::size_t kFlushSize = 1 << 16;
// The longest part of a bad value an error line quotes.
constexpr std::size_t kQuotedLength = 64;

constexpr std::string_view kUsageHead =
    "Usage: heliotab-table --lat LAT --lon LON [--date DATE] [--days N] [--from HH:MM]\n"
    "                      [--to HH:MM] [--step MIN] [--model modern|1987] [--tz ZONE]\n"
    "                      [--events] [--altitude M] [--pressure HPA] [--temperature C]\n"
    "                      [--delta-t SECONDS] [--dms]\n"
    "                      [--format text|tsv|csv|json|svg|page]\n"
    "                      [--chart day|days|year] [--projection cylindrical|polar]\n"
    "                      [--solar-time]\n"
    "       heliotab-table --help | -h | --version\n"
    "\n"
    "Writes the sun's path at a place for one or more dates: the day's events (sunrise,\n"
    "sunset, solar noon, the dawns and dusks), then a row for every moment from --from to\n"
    "--to with the zone time, UTC, the local apparent solar time, the sun's elevation and\n"
    "its azimuth.\n"
    "\n";

constexpr std::string_view kUsageTail =
    "\n"
    "Exit status: 0 done, 2 a bad option or a computation fault (a division by zero in the\n"
    "1987 formulas), 74 a write error. More in the manual page heliotab-table(1).\n";

// A write to standard output that failed, with its errno.
struct WriteError {
  int code = 0;
};

// A request the options allow one by one but not together.
struct RequestError {
  std::string text;
};

// A run whose every date the zone's clock skips, each already said.
struct SkippedDates {};

void writeOut(std::string_view bytes) {
  if (!console::writeAll(STDOUT_FILENO, bytes)) {
    throw WriteError{errno};
  }
}

void writeError(std::string_view message) {
  std::string line = "heliotab-table: ";
  line += message;
  line += '\n';
  // Nothing is left to tell when standard error refuses it too.
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
}

void flushIfFull(std::string& out) {
  if (out.size() >= kFlushSize) {
    writeOut(out);
    out.clear();
  }
}

// The page format: the interactive page's walk for the 1987 sun on the page's clock.
void writePages(const input::TableOptions& options, const calendar::CivilDate& first) {
  const control::RowRange range = control::rowRangeOf(options);
  std::string out;
  for (long index = 0; index < options.days; ++index) {
    present::writePageDay(
        out, control::buildPageDay(options.place, calendar::addDays(first, index), range), index);
    flushIfFull(out);
  }
  writeOut(out);
}

// The dates of the run that the zone's clock reads; each one it skips (Apia's 2011-12-30) is
// said on standard error and left out, so that no event is invented for it.
std::vector<calendar::CivilDate> datesOnTheClock(const input::TableOptions& options,
                                                 const zones::TimeZone& zone,
                                                 const calendar::CivilDate& first) {
  std::vector<calendar::CivilDate> dates;
  for (long index = 0; index < options.days; ++index) {
    const calendar::CivilDate date = calendar::addDays(first, index);
    if (zones::dateOnTheClock(zone, date)) {
      dates.push_back(date);
    } else {
      writeError(calendar::isoDateText(date) + " does not exist on the clock of " + zone.name() +
                 ", which skips it");
    }
  }
  return dates;
}

void writeTables(const input::TableOptions& options, const control::SunTableRequest& request,
                 const std::vector<calendar::CivilDate>& dates,
                 const present::TableFormat& format) {
  std::string out;
  const long count = static_cast<long>(dates.size());
  for (long index = 0; index < count; ++index) {
    const present::DayTable day =
        control::buildSunTable(request, dates[static_cast<std::size_t>(index)]);
    (options.events ? format.writeEvents : format.writeDay)(out, day, index, count);
    flushIfFull(out);
  }
  writeOut(out);
}

std::optional<chart::ChartKind> chartKindOf(const std::string& name) {
  if (name == "day") {
    return chart::ChartKind::kDay;
  }
  if (name == "days") {
    return chart::ChartKind::kDays;
  }
  if (name == "year") {
    return chart::ChartKind::kYear;
  }
  return std::nullopt;
}

// The sun-path chart, drawn from the model at the moments the rows would have: no rows are
// held, so a chart of many dates takes no more memory than one of a year.
void writeChart(const input::TableOptions& options, const almanac::SunModel& model,
                const zones::ZoneChoice& zone, const calendar::CivilDate& first) {
  chart::ChartRequest request;
  request.model = &model;
  request.zone = zone.zone.get();
  request.zoneSource = zones::zoneSourceText(zone.source, zone.detail);
  request.place = control::placeOf(options.place);
  request.placeText = control::placeText(options.place);
  request.date = first;
  request.days = options.days;
  request.rows = {options.fromSeconds, options.toSeconds, options.stepMinutes};
  request.kind = chartKindOf(options.chart);
  request.projection =
      options.projection == "polar" ? chart::Projection::kPolar : chart::Projection::kCylindrical;
  request.solarTime = options.solarTime;
  const std::string error = chart::chartRequestError(request);
  if (!error.empty()) {
    throw RequestError{error};
  }
  writeOut(chart::drawChart(request));
}

// What the options ask of the model, the zone and the format together.
void checkRequest(const input::TableOptions& options, const almanac::SunModel& model) {
  const bool page = options.format == present::kPageFormat;
  if (model.info().name == "1987" && !options.modernOnly.empty()) {
    throw RequestError{std::string(options.modernOnly.front()) +
                       ": expected --model modern, which takes it; the 1987 model has no "
                       "altitude, atmosphere or delta T"};
  }
  if (page && model.info().name != "1987") {
    throw RequestError{"--format: expected --model 1987 with the page format, got 'page'"};
  }
  if (page && !options.zone.empty() && zones::zoneKindOf(options.zone) != zones::ZoneKind::kPage) {
    throw RequestError{"--tz: expected page with the page format, got '" +
                       input::quotedText(options.zone) + "'"};
  }
  if (page && (options.fromSeconds % 60 != 0 || options.toSeconds.value_or(0) % 60 != 0)) {
    throw RequestError{"--from: expected whole minutes HH:MM with the page format"};
  }
  if (options.format != "svg" &&
      (!options.chart.empty() || options.projection != "cylindrical" || options.solarTime)) {
    throw RequestError{std::string(!options.chart.empty() ? "--chart"
                                   : options.solarTime    ? "--solar-time"
                                                          : "--projection") +
                       ": expected --format svg, which draws the chart, got --format " +
                       options.format};
  }
  if (options.events &&
      (page || present::findTableFormat(options.format)->writeEvents == nullptr)) {
    throw RequestError{
        "--events: expected a format with event records (text, tsv, csv or "
        "json), got '" +
        options.format + "'"};
  }
}

void writeRun(const input::TableOptions& options) {
  const std::unique_ptr<almanac::SunModel> model =
      almanac::makeModel(options.model, options.settings);
  checkRequest(options, *model);
  const almanac::ModelInfo& info = model->info();
  // The modern sun's default is the place's own zone, where there is a database to name it.
  const std::string zoneName = !options.zone.empty()    ? options.zone
                               : info.name == "1987"    ? "page"
                               : zones::databaseBuilt() ? "place"
                                                        : "local";
  const almanac::Place place = control::placeOf(options.place);
  zones::ZoneChoice zone =
      zones::chooseZone(zoneName, {place.latitude, place.longitude, options.placeZone});
  if (!zone.zone) {
    throw RequestError{zone.subject + ": " + (zone.expected ? "expected " : "") + zone.error +
                       ", got '" + input::quotedText(zone.value, kQuotedLength) + "'"};
  }
  // The clock in whole seconds from time(), which holds any year: the system clock's own
  // nanoseconds end in 1677 and 2262.
  const calendar::CivilDate first = options.date.value_or(
      zones::dateAt(*zone.zone, almanac::UtcMoment{std::chrono::seconds{std::time(nullptr)}}));
  const std::string rangeError = input::dateRangeError(options, first, {info.firstYear, 1, 1},
                                                       {info.lastYear, 12, 31}, info.name);
  if (!rangeError.empty()) {
    throw RequestError{rangeError};
  }
  if (options.format == present::kPageFormat) {
    writePages(options, first);
    return;
  }
  const present::TableFormat& format = *present::findTableFormat(options.format);
  if (format.writeDay == nullptr) {
    if (datesOnTheClock(options, *zone.zone, first).empty()) {
      throw SkippedDates{};
    }
    writeChart(options, *model, zone, first);
    return;
  }
  const std::vector<calendar::CivilDate> dates = datesOnTheClock(options, *zone.zone, first);
  if (dates.empty()) {
    throw SkippedDates{};
  }
  const control::SunTableRequest request{.model = model.get(),
                                         .zone = zone.zone.get(),
                                         .zoneSource = zone.source,
                                         .zoneDetail = zone.detail,
                                         .given = options.place,
                                         .fromSeconds = options.fromSeconds,
                                         .toSeconds = options.toSeconds,
                                         .stepMinutes = options.stepMinutes,
                                         .rows = !options.events,
                                         .events = options.events || format.rowsTakeEvents};
  writeTables(options, request, dates, format);
}

int run(const std::vector<std::string_view>& words) {
  const std::vector<std::string_view> names = present::tableFormatNames();
  const input::TableOptionsResult parsed = input::parseTableOptions(words, names);
  if (!parsed.options) {
    writeError(parsed.error);
    return kUsageStatus;
  }
  const input::TableOptions& options = *parsed.options;
  try {
    if (options.help) {
      writeOut(std::string(kUsageHead) + input::optionListText(names) + std::string(kUsageTail));
      return 0;
    }
    if (options.version) {
      writeOut("heliotab-table " HELIOTAB_VERSION "\n" + std::string(control::kLicenceLines));
      return 0;
    }
    writeRun(options);
  } catch (const RequestError& error) {
    writeError(error.text);
    return kUsageStatus;
  } catch (const SkippedDates&) {
    return kUsageStatus;
  } catch (const WriteError& error) {
    console::reportWriteError(error.code, "heliotab-table");
    return console::kWriteErrorStatus;
  } catch (const arithmetic::DivisionByZero&) {
    writeError("division by zero");
    return kFaultStatus;
  } catch (const present::NonFiniteValue&) {
    writeError("a computed value is not a finite number");
    return kFaultStatus;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // SIGPIPE keeps its action, as for heliotab: at its default a closed pipe ends the program
  // quietly, as it ends other filters; ignored, it is a write error like any other.
  try {
    return run(std::vector<std::string_view>(argv, argv + argc));
  } catch (const std::bad_alloc&) {
    writeError("not enough memory");
    return kFaultStatus;
  }
}
