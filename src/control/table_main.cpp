// Entry of heliotab-table: reads the options, chooses the model and the zone, walks each date and
// writes its rows or its events in the chosen format to standard output. No screen, no
// questions; the system clock is read only for the date of today.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "arithmetic/checked.hpp"
#include "chart/chart.hpp"
#include "console/output.hpp"
#include "control/info_words.hpp"
#include "control/table_place.hpp"
#include "input/table_config.hpp"
#include "input/table_options.hpp"
#include "places/places_file.hpp"
#include "present/data_text.hpp"
#include "present/page_format.hpp"
#include "present/row_columns.hpp"
#include "present/table_formats.hpp"
#include "suns/model_choice.hpp"
#include "table/page_days.hpp"
#include "table/sun_table.hpp"
#include "zones/data_file.hpp"
#include "zones/zone_choice.hpp"
#include "zones/zone_database.hpp"

namespace {

using namespace heliotab;

constexpr int kUsageStatus = 2;
constexpr int kFaultStatus = 2;
constexpr std::size_t kFlushSize = 1 << 16;

// What the usage text says between its synopsis and its option list.
constexpr std::string_view kUsageHead =
    "\n"
    "Writes the sun's path at a place for one or more dates: the day's events (sunrise,\n"
    "sunset, solar noon and midnight, the dawns and dusks, the golden and blue hours), then\n"
    "a row for every moment from --from to --to with the zone time, UTC, the local apparent\n"
    "solar time, the sun's elevation and its azimuth.\n"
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
  const table::RowRange range = table::rowRangeOf(options);
  std::string out;
  for (long index = 0; index < options.days; ++index) {
    present::writePageDay(
        out, table::buildPageDay(options.place, calendar::addDays(first, index), range), index);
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

void writeTables(const input::TableOptions& options, const table::SunTableRequest& request,
                 const std::vector<calendar::CivilDate>& dates,
                 const present::TableFormat& format) {
  std::string out;
  const long count = static_cast<long>(dates.size());
  for (long index = 0; index < count; ++index) {
    const present::DayTable day =
        table::buildSunTable(request, dates[static_cast<std::size_t>(index)]);
    (options.events ? format.writeEvents : format.writeDay)(out, day, index, count);
    flushIfFull(out);
  }
  writeOut(out);
}

// The sun-path chart, drawn from the model at the moments the rows would have: no rows are
// held, so a chart of many dates takes no more memory than one of a year.
void writeChart(const input::TableOptions& options, const almanac::SunModel& model,
                const zones::ZoneChoice& zone, const calendar::CivilDate& first) {
  chart::ChartRequest request;
  request.model = &model;
  request.zone = zone.zone.get();
  request.zoneSource = zones::zoneSourceText(zone.source, zone.detail);
  request.place = table::placeOf(options.place);
  request.placeText = table::placeText(options.place);
  request.date = first;
  request.days = options.days;
  request.rows = {options.fromSeconds, options.toSeconds, options.stepMinutes};
  request.kind = options.chart;
  request.projection = options.projection;
  request.hourClock = options.solarTime    ? chart::HourClock::kSolar
                      : options.civilClock ? chart::HourClock::kCivil
                                           : chart::HourClock::kStandard;
  if (options.centre) {
    request.centre = *options.centre == chart::CentreSide::kNorth ? 0.0 : 180.0;
  }
  request.fit = options.fit;
  chart::HorizonProfileResult skyline;
  if (!options.horizon.empty()) {
    skyline = chart::readHorizonProfile(options.horizon);
    if (!skyline.error.empty()) {
      throw RequestError{"--horizon: " + skyline.error};
    }
    request.horizon = &skyline.profile;
    request.horizonName = std::filesystem::path(options.horizon).filename().string();
  }
  const std::string error = chart::chartRequestError(request);
  if (!error.empty()) {
    throw RequestError{error};
  }
  writeOut(chart::drawChart(request));
}

// What the options ask of the model, the zone and the format together.
void checkRequest(const input::TableOptions& options, const almanac::SunModel& model) {
  const bool page = options.format == present::FormatKind::kPage;
  const std::string formatWord(present::formatName(options.format));
  const almanac::ModelInfo& info = model.info();
  if (!info.takesSettings && !options.modernOnly.empty()) {
    throw RequestError{std::string(options.modernOnly.front()) +
                       ": expected --model modern, which takes it; the 1987 model has no "
                       "altitude, atmosphere or delta T"};
  }
  if (page && !info.writesPages) {
    throw RequestError{"--format: expected --model 1987 with the page format, got 'page'"};
  }
  if (page && !options.zone.empty() && zones::zoneKindOf(options.zone) != zones::ZoneKind::kPage) {
    throw RequestError{"--tz: expected page with the page format, got '" +
                       input::quotedText(options.zone) + "'"};
  }
  if (page && (options.fromSeconds % 60 != 0 || options.toSeconds.value_or(0) % 60 != 0)) {
    throw RequestError{"--from: expected whole minutes HH:MM with the page format"};
  }
  if (options.solarTime && options.civilClock) {
    throw RequestError{"--clock: expected one clock for the hour lines, got --solar-time too"};
  }
  const present::TableFormat* format = page ? nullptr : present::findTableFormat(options.format);
  const bool chartFormat = format != nullptr && format->writeDay == nullptr;
  if (!chartFormat && (options.chart || options.projection != chart::Projection::kCylindrical ||
                       options.solarTime || options.civilClock || options.centre || options.fit ||
                       !options.horizon.empty())) {
    throw RequestError{std::string(options.chart              ? "--chart"
                                   : options.solarTime        ? "--solar-time"
                                   : options.civilClock       ? "--clock"
                                   : options.centre           ? "--centre"
                                   : options.fit              ? "--fit"
                                   : !options.horizon.empty() ? "--horizon"
                                                              : "--projection") +
                       ": expected --format svg, which draws the chart, got --format " +
                       formatWord};
  }
  if (!options.angles.empty() && !info.searchesAngles) {
    throw RequestError{
        "--angle: expected --model modern, which searches for it; the 1987 model gives sunrise "
        "and sunset alone"};
  }
  if (!options.angles.empty() && (format == nullptr || format->writeEvents == nullptr ||
                                  (!options.events && !format->rowsTakeEvents))) {
    throw RequestError{
        "--angle: expected --events, or a format whose rows carry the events "
        "(text or json), got --format " +
        formatWord};
  }
  const bool rowFormat = !page && !options.events && !chartFormat;
  if ((!options.columns.empty() || options.above) && !rowFormat) {
    throw RequestError{std::string(!options.columns.empty() ? "--columns" : "--above") +
                       ": expected the rows of a data format (text, tsv, csv or json), got " +
                       (options.events ? "--events" : "--format " + formatWord)};
  }
  if (options.events && (page || format->writeEvents == nullptr)) {
    throw RequestError{
        "--events: expected a format with event records (text, tsv, csv or "
        "json), got '" +
        formatWord + "'"};
  }
}

void writeRun(const input::TableOptions& options) {
  const std::unique_ptr<almanac::SunModel> model = suns::makeModel(options.model, options.settings);
  checkRequest(options, *model);
  const almanac::ModelInfo& info = model->info();
  // A model that runs on the place's own zone falls back to the local clock where no zone
  // database is built in to name it.
  const std::string zoneName =
      !options.zone.empty() ? options.zone
      : zones::zoneKindOf(info.defaultZone) == zones::ZoneKind::kPlace && !zones::databaseBuilt()
          ? "local"
          : info.defaultZone;
  const almanac::Place place = table::placeOf(options.place);
  zones::ZoneChoice zone =
      zones::chooseZone(zoneName, {place.latitude, place.longitude, options.placeZone});
  if (!zone.zone) {
    throw RequestError{zone.subject + ": " + (zone.expected ? "expected " : "") + zone.error +
                       ", got '" + input::quotedText(zone.value) + "'"};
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
  if (options.format == present::FormatKind::kPage) {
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
  present::ColumnChoice columns;
  if (!options.columns.empty()) {
    columns = present::chooseColumns(options.columns, info);
    if (columns.columns.empty()) {
      throw RequestError{columns.error};
    }
  }
  const table::SunTableRequest request{.model = model.get(),
                                       .zone = zone.zone.get(),
                                       .zoneSource = zone.source,
                                       .zoneDetail = zone.detail,
                                       .given = options.place,
                                       .fromSeconds = options.fromSeconds,
                                       .toSeconds = options.toSeconds,
                                       .stepMinutes = options.stepMinutes,
                                       .rows = !options.events,
                                       .events = options.events || format.rowsTakeEvents,
                                       .angles = options.angles,
                                       .columns = columns.columns,
                                       .above = options.above};
  writeTables(options, request, dates, format);
}

std::optional<std::string_view> environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::optional<std::string_view>(value) : std::nullopt;
}

#ifdef _WIN32
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// The installed package's data folder, where the build names one (a Windows zip has the data
// beside the program).
#ifdef HELIOTAB_DATA_DIR
constexpr std::string_view kInstalledData = HELIOTAB_DATA_DIR;
#else
constexpr std::string_view kInstalledData = "";
#endif

// The option words with the configuration file's defaults before them.
struct ConfiguredRun {
  std::vector<std::string> words;
  std::string origin;  // the file, where it gave the place
};

ConfiguredRun configuredRun(const std::vector<std::string_view>& words,
                            const std::vector<std::string_view>& formats) {
  ConfiguredRun run;
  run.words.assign(words.begin(), words.end());
  const std::optional<std::string> path = input::tableConfigPath(
      environment("XDG_CONFIG_HOME"), environment("HOME"), environment("APPDATA"), kWindows);
  if (!path) {
    return run;
  }
  std::error_code missing;
  if (!std::filesystem::exists(*path, missing)) {
    return run;  // no file: no defaults
  }
  // Read by istream::read, which turns a failed read (a folder, a device) into a state rather
  // than an exception; a file of a few lines has no need of more than 64 KiB.
  constexpr std::size_t kLongestConfig = 1 << 16;
  std::ifstream file(*path, std::ios::binary);
  std::string text(kLongestConfig + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  if (file.bad() || (!file && !file.eof())) {
    throw RequestError{input::quotedText(*path) + ": the configuration file cannot be read"};
  }
  if (text.size() > kLongestConfig) {
    throw RequestError{input::quotedText(*path) +
                       ": expected a configuration file of at most 64 KiB"};
  }
  const auto zoneError = [](std::string_view name) {
    const zones::ZoneChoice zone = zones::chooseZone(name, zones::ZonePlace{});
    return zone.zone ? std::string() : zone.error;
  };
  control::ConfiguredWords configured =
      control::configuredWords(text, input::quotedText(*path), words, formats, zoneError);
  if (!configured.error.empty()) {
    throw RequestError{configured.error};
  }
  run.words = std::move(configured.words);
  run.origin = configured.placeFromFile ? *path : "";
  return run;
}

places::Gazetteer loadPlaces(std::string_view word) {
  // The word the program was started by, where the system does not name its file.
  const std::filesystem::path file = zones::programFile();
  const std::string program = file.empty() ? std::string(word) : file.string();
  places::LoadedGazetteer loaded =
      places::loadGazetteer(places::placesFilePaths(program, kInstalledData));
  if (!loaded.gazetteer) {
    throw RequestError{loaded.error};
  }
  return std::move(*loaded.gazetteer);
}

// --places: the candidates as tsv, or the line saying there are none.
void writePlaces(const input::TableOptions& options, std::string_view programPath) {
  const places::Gazetteer gazetteer = loadPlaces(programPath);
  const std::optional<places::PlaceQuery> query = places::parsePlaceQuery(options.placesQuery);
  if (!query) {
    throw RequestError{control::queryFormError("--places", options.placesQuery)};
  }
  const places::PlaceSearch search = places::findPlaces(gazetteer, *query);
  if (search.candidates.empty()) {
    throw RequestError{control::notFoundText("--places", options.placesQuery, search)};
  }
  writeOut(control::placesListText(gazetteer, search.candidates));
}

bool asksForHelp(const std::vector<std::string_view>& words) {
  return std::any_of(words.begin() + 1, words.end(), [](std::string_view w) {
    return w == "--help" || w == "-h" || w == "--version";
  });
}

int run(const std::vector<std::string_view>& commandWords) {
  const std::vector<std::string_view> names = present::tableFormatNames();
  ConfiguredRun configured;
  try {
    configured = asksForHelp(commandWords)
                     ? ConfiguredRun{{commandWords.begin(), commandWords.end()}, ""}
                     : configuredRun(commandWords, names);
  } catch (const RequestError& error) {
    writeError(error.text);
    return kUsageStatus;
  }
  const std::vector<std::string_view> words(configured.words.begin(), configured.words.end());
  input::TableOptionsResult parsed = input::parseTableOptions(words, names);
  if (!parsed.options) {
    writeError(parsed.error);
    return kUsageStatus;
  }
  input::TableOptions& options = *parsed.options;
  options.place.origin = configured.origin;
  try {
    if (!options.help && !options.version && !options.placesQuery.empty()) {
      writePlaces(options, words.front());
      return 0;
    }
    if (!options.help && !options.version && !options.placeQuery.empty()) {
      const std::string error = control::resolvePlace(options, loadPlaces(words.front()));
      if (!error.empty()) {
        throw RequestError{error};
      }
    }
    if (options.help) {
      writeOut(input::synopsisText(names) + std::string(kUsageHead) + input::optionListText(names) +
               std::string(kUsageTail));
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

int runWords(const std::vector<std::string_view>& words) {
  // SIGPIPE keeps its action, as for heliotab: at its default a closed pipe ends the program
  // quietly, as it ends other filters; ignored, it is a write error like any other.
  try {
    return run(words);
  } catch (const std::bad_alloc&) {
    writeError("not enough memory");
    return kFaultStatus;
  }
}

}  // namespace

#ifdef _WIN32
// The command line as Windows holds it, in UTF-16, made UTF-8 as every other text the program
// reads: the code page's narrow words cannot hold a place such as Reykjavík or São Paulo.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 0; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(size > 0 ? static_cast<std::size_t>(size) : 1, '\0');
    if (size > 0) {
      WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, word.data(), size, nullptr, nullptr);
    }
    word.pop_back();  // the terminating NUL
    words.push_back(std::move(word));
  }
  return runWords(std::vector<std::string_view>(words.begin(), words.end()));
}
#else
int main(int argc, char** argv) {
  return runWords(std::vector<std::string_view>(argv, argv + argc));
}
#endif
