// Reading the table command's options, each value checked in full against the bounds its row
// of the option table gives, which the usage text and the error messages quote.
#include "input/table_options.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "arithmetic/checked.hpp"
#include "input/place_bounds.hpp"
#include "suns/model_choice.hpp"
#include "text/iso_time.hpp"

namespace heliotab::input {
namespace {

constexpr int kMaxDays = 36600;

// An error of one option, written "--option: expected ..., got 'value'".
struct OptionError {
  std::string text;
};

[[noreturn]] void fail(std::string_view option, std::string_view expected, std::string_view value) {
  throw OptionError{std::string(option) + ": expected " + std::string(expected) + ", got '" +
                    quotedText(value) + "'"};
}

bool allDigits(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

// A whole number of at most six digits, or nothing.
std::optional<int> wholeNumber(std::string_view text) {
  if (!allDigits(text) || text.size() > 6) {
    return std::nullopt;
  }
  int value = 0;
  for (char c : text) {
    value = value * 10 + (c - '0');
  }
  return value;
}

// [+|-]digits[.digits] with at least one digit; correctly rounded, as the switches read it.
// No exponent, no hex, no NaN or infinity: only these characters get through.
std::optional<double> decimalNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    ++i;
  }
  bool sawDigit = false;
  bool sawPoint = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      sawDigit = true;
    } else if (text[i] == '.' && !sawPoint) {
      sawPoint = true;
    } else {
      return std::nullopt;
    }
  }
  if (!sawDigit || text.size() > 40) {
    return std::nullopt;
  }
  return std::strtod(std::string(text).c_str(), nullptr);
}

// The unsigned number of `text` without its hemisphere letter and its sign.
std::string_view magnitudeDigits(std::string_view text) {
  if (!text.empty() && ((text.back() | 0x20) >= 'a' && (text.back() | 0x20) <= 'z')) {
    text.remove_suffix(1);
  }
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    text.remove_prefix(1);
  }
  return text;
}

// A signed number, or an unsigned one followed by the letter of either hemisphere (either
// case); the result is positive for `positive`.
std::optional<double> hemisphereNumber(std::string_view text, char positive, char negative) {
  if (text.empty()) {
    return std::nullopt;
  }
  char last = text.back();
  if (last >= 'a' && last <= 'z') {
    last = static_cast<char>(last - 'a' + 'A');
  }
  if (last != positive && last != negative) {
    return decimalNumber(text);
  }
  const std::string_view digits = text.substr(0, text.size() - 1);
  if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
    return std::nullopt;
  }
  const auto value = decimalNumber(digits);
  if (!value) {
    return std::nullopt;
  }
  return last == positive ? *value : -*value;
}

// Whether a DD.MMSS text has fewer than 60 minutes: the two digits after the point ("89.7" is
// 89 degrees 70 minutes).
bool minutesBelowSixty(std::string_view text) {
  const std::string_view digits = magnitudeDigits(text);
  const std::size_t point = digits.find('.');
  if (point == std::string_view::npos) {
    return true;
  }
  const std::string_view fraction = digits.substr(point + 1);
  const char tens = fraction.empty() ? '0' : fraction[0];
  return tens < '6';
}

std::string clockText(double seconds) {
  return text::hourMinuteText(static_cast<int>(seconds) / 60);
}

// How a row's bounds are written.
enum class Shown { kNone, kNumber, kClock };

struct Bounds {
  double lowest = 0.0;
  double highest = 0.0;
  Shown shown = Shown::kNone;
};

std::string boundsText(const Bounds& bounds) {
  if (bounds.shown == Shown::kClock) {
    return "from " + clockText(bounds.lowest) + " to " + clockText(bounds.highest);
  }
  return "from " + boundText(bounds.lowest) + " to " + boundText(bounds.highest);
}

// The place's bounds with --dms: the interactive questions' ranges, quoted east positive (the
// longitude question counts west positive).
constexpr Bounds kLatitudeDms{kLatitudeQuestionRange.lowest, kLatitudeQuestionRange.highest,
                              Shown::kNumber};
constexpr Bounds kLongitudeDms{-kLongitudeQuestionRange.highest, -kLongitudeQuestionRange.lowest,
                               Shown::kNumber};

struct OptionRow;

// What a reader works on: the options so far, and what it needs to know of the others.
struct Reading {
  TableOptions& options;
  const std::vector<std::string_view>& formats;
};

using Reader = void (*)(const OptionRow& row, std::string_view text, Reading& reading);
// The words an option's value may be, where it is one of a few: the synopsis lists them.
using Choices = std::vector<std::string_view> (*)(const std::vector<std::string_view>& formats);

// Where an option stands in the usage synopsis: among the optional ones (or in the same brackets
// as the one before it, when the two exclude each other), in the place that every run but
// --places needs (the coordinates, or the name instead of them), or alone.
enum class Synopsis { kOptional, kOrBefore, kCoordinate, kPlaceName, kAlone };

struct OptionRow {
  std::string_view name;
  std::string_view value;     // the value's name in the usage text; empty for a switch
  std::string_view summary;   // the usage text's line
  std::string_view expected;  // what the value must be, before its bounds
  Bounds bounds;
  Reader read = nullptr;
  bool repeatable = false;  // may be given more than once, each time adding a value
  Synopsis synopsis = Synopsis::kOptional;
  Choices choices = nullptr;
};

template <class Kind, std::size_t N>
std::vector<std::string_view> namesOf(const chart::KindName<Kind> (&kinds)[N]) {
  std::vector<std::string_view> names;
  for (const chart::KindName<Kind>& kind : kinds) {
    names.push_back(kind.name);
  }
  return names;
}

std::vector<std::string_view> formatChoices(const std::vector<std::string_view>& formats) {
  return formats;
}
std::vector<std::string_view> modelChoices(const std::vector<std::string_view>&) {
  return {suns::modelNames().begin(), suns::modelNames().end()};
}
std::vector<std::string_view> chartChoices(const std::vector<std::string_view>&) {
  return namesOf(chart::kChartKindNames);
}
std::vector<std::string_view> projectionChoices(const std::vector<std::string_view>&) {
  return namesOf(chart::kProjectionNames);
}
std::vector<std::string_view> centreChoices(const std::vector<std::string_view>&) {
  return namesOf(chart::kCentreSideNames);
}

[[noreturn]] void failBounds(const OptionRow& row, std::string_view text) {
  std::string expected(row.expected);
  if (row.bounds.shown != Shown::kNone) {
    expected += " " + boundsText(row.bounds);
  }
  fail(row.name, expected, text);
}

bool within(const Bounds& bounds, double value) {
  return value >= bounds.lowest && value <= bounds.highest;
}

// A DD.MMSS coordinate, held as binary32 as the switches store it.
float readDms(std::string_view option, std::string_view notation, std::string_view text,
              std::optional<double> value, const Bounds& bounds, std::string_view letters) {
  const float stored = value ? arithmetic::storedAs<float>(*value).value : 0.0f;
  if (!value || !minutesBelowSixty(text) || !within(bounds, stored)) {
    fail(option,
         std::string(notation) + " " + boundsText(bounds) + " with minutes below 60 (or with " +
             std::string(letters) + ")",
         text);
  }
  return stored;
}

void readLatitude(const OptionRow& row, std::string_view text, Reading& reading) {
  const auto value = hemisphereNumber(text, 'N', 'S');
  TablePlace& place = reading.options.place;
  if (place.dms) {
    place.latitudeDms = readDms(row.name, "DD.MMSS", text, value, kLatitudeDms, "N or S");
    return;
  }
  if (!value || !within(row.bounds, *value)) {
    failBounds(row, text);
  }
  place.latitude = *value;
}

void readLongitude(const OptionRow& row, std::string_view text, Reading& reading) {
  const auto value = hemisphereNumber(text, 'E', 'W');
  TablePlace& place = reading.options.place;
  if (place.dms) {
    place.longitudeDms = readDms(row.name, "DDD.MMSS", text, value, kLongitudeDms, "E or W");
    return;
  }
  if (!value || !within(row.bounds, *value)) {
    failBounds(row, text);
  }
  place.longitude = *value;
}

// A decimal number within the row's bounds.
double readBoundedNumber(const OptionRow& row, std::string_view text) {
  const auto value = decimalNumber(text);
  if (!value || !within(row.bounds, *value)) {
    failBounds(row, text);
  }
  return *value;
}

void readAltitude(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.place.altitude = readBoundedNumber(row, text);
  reading.options.modernOnly.push_back(row.name);
}

void readDeltaT(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.settings.deltaTSeconds = readBoundedNumber(row, text);
  reading.options.modernOnly.push_back(row.name);
}

void readPressure(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.settings.atmosphere.pressureHpa = readBoundedNumber(row, text);
  reading.options.modernOnly.push_back(row.name);
}

void readTemperature(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.settings.atmosphere.temperatureC = readBoundedNumber(row, text);
  reading.options.modernOnly.push_back(row.name);
}

// YYYY-MM-DD, any Gregorian date of four-digit years; the model's range is checked once the
// model is known. "today" leaves the date to the zone's clock.
void readDate(const OptionRow& row, std::string_view text, Reading& reading) {
  if (text == "today") {
    reading.options.date.reset();
    return;
  }
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    failBounds(row, text);
  }
  const auto year = wholeNumber(text.substr(0, 4));
  const auto month = wholeNumber(text.substr(5, 2));
  const auto day = wholeNumber(text.substr(8, 2));
  const calendar::CivilDate date{year.value_or(0), month.value_or(0), day.value_or(0)};
  if (!year || !month || !day || !calendar::isValidDate(date)) {
    failBounds(row, text);
  }
  reading.options.date = date;
}

// H:MM, HH:MM or HH:MM:SS within the row's bounds, in seconds.
int readClock(const OptionRow& row, std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 1 || colon > 2 ||
      (text.size() != colon + 3 && (text.size() != colon + 6 || text[colon + 3] != ':'))) {
    failBounds(row, text);
  }
  const auto hours = wholeNumber(text.substr(0, colon));
  const auto minutes = wholeNumber(text.substr(colon + 1, 2));
  const auto seconds =
      text.size() == colon + 3 ? std::optional<int>{0} : wholeNumber(text.substr(colon + 4, 2));
  if (!hours || !minutes || !seconds || *minutes > 59 || *seconds > 59) {
    failBounds(row, text);
  }
  const int total = *hours * 3600 + *minutes * 60 + *seconds;
  if (!within(row.bounds, total)) {
    failBounds(row, text);
  }
  return total;
}

void readFrom(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.fromSeconds = readClock(row, text);
}

void readTo(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.toSeconds = readClock(row, text);
}

int readCount(const OptionRow& row, std::string_view text) {
  const auto value = wholeNumber(text);
  if (!value || !within(row.bounds, *value)) {
    failBounds(row, text);
  }
  return *value;
}

void readDays(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.days = readCount(row, text);
}

void readStep(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.stepMinutes = readCount(row, text);
}

std::string oneOf(auto names) {
  std::string text = "one of ";
  std::size_t i = 0;
  for (std::string_view name : names) {
    text += i == 0 ? "" : (i + 1 == names.size() ? " or " : ", ");
    text += name;
    ++i;
  }
  return text;
}

void readFormat(const OptionRow& row, std::string_view text, Reading& reading) {
  const std::optional<present::FormatKind> format = present::formatOf(text);
  for (std::string_view offered : reading.formats) {
    if (text == offered && format) {
      reading.options.format = *format;
      return;
    }
  }
  fail(row.name, oneOf(reading.formats), text);
}

void readModel(const OptionRow& row, std::string_view text, Reading& reading) {
  const std::optional<suns::ModelKind> model = suns::findModel(text);
  if (!model) {
    fail(row.name, oneOf(suns::modelNames()), text);
  }
  reading.options.model = *model;
}

// Any name: the zones know which they take, and say so when the table is written.
void readZone(const OptionRow& row, std::string_view text, Reading& reading) {
  if (text.empty()) {
    fail(row.name, row.expected, text);
  }
  reading.options.zone = std::string(text);
}

void readEvents(const OptionRow&, std::string_view, Reading& reading) {
  reading.options.events = true;
}

void readAngle(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.angles.push_back(readBoundedNumber(row, text));
}

// Names separated by commas, each given once; the formats know which they write.
void readColumns(const OptionRow& row, std::string_view text, Reading& reading) {
  std::vector<std::string>& columns = reading.options.columns;
  columns.clear();
  for (std::size_t at = 0; at <= text.size();) {
    std::size_t comma = text.find(',', at);
    comma = comma == std::string_view::npos ? text.size() : comma;
    const std::string name(text.substr(at, comma - at));
    if (name.empty()) {
      fail(row.name, row.expected, text);
    }
    for (const std::string& earlier : columns) {
      if (earlier == name) {
        fail(row.name, "each column once", name);
      }
    }
    columns.push_back(name);
    at = comma + 1;
  }
}

void readAbove(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.above = readBoundedNumber(row, text);
}

// The kind a word names in a table of kinds and their words.
template <class Kind, std::size_t N>
Kind readChoice(const OptionRow& row, std::string_view text,
                const chart::KindName<Kind> (&choices)[N]) {
  for (const chart::KindName<Kind>& choice : choices) {
    if (text == choice.name) {
      return choice.kind;
    }
  }
  fail(row.name, oneOf(namesOf(choices)), text);
}

void readChart(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.chart = readChoice(row, text, chart::kChartKindNames);
}

void readProjection(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.projection = readChoice(row, text, chart::kProjectionNames);
}

void readCentre(const OptionRow& row, std::string_view text, Reading& reading) {
  reading.options.centre = readChoice(row, text, chart::kCentreSideNames);
}

void readHorizon(const OptionRow&, std::string_view text, Reading& reading) {
  reading.options.horizon = std::string(text);
}

void readFit(const OptionRow&, std::string_view, Reading& reading) {
  reading.options.fit = true;
}

void readCivilClock(const OptionRow&, std::string_view, Reading& reading) {
  reading.options.civilClock = true;
}

void readSolarTime(const OptionRow&, std::string_view, Reading& reading) {
  reading.options.solarTime = true;
}

// A place's name; whether it names one is for the gazetteer to say.
void readPlace(const OptionRow& row, std::string_view text, Reading& reading) {
  if (text.empty()) {
    fail(row.name, row.expected, text);
  }
  reading.options.placeQuery = std::string(text);
}

void readPlaces(const OptionRow& row, std::string_view text, Reading& reading) {
  if (text.empty()) {
    fail(row.name, row.expected, text);
  }
  reading.options.placesQuery = std::string(text);
}

void readDmsSwitch(const OptionRow&, std::string_view, Reading& reading) {
  reading.options.place.dms = true;
}

// Every option, in the order the usage text lists them. --help and --version are answered
// before the table is read.
constexpr OptionRow kOptions[] = {
    {"--date",
     "DATE",
     "the first date, YYYY-MM-DD or today (default today)",
     "a date YYYY-MM-DD or today",
     {},
     readDate},
    {"--lat",
     "LAT",
     "latitude, north positive or with N or S (40.5N)",
     "degrees",
     {-kLatitudeDegreesLimit, kLatitudeDegreesLimit, Shown::kNumber},
     readLatitude,
     false,
     Synopsis::kCoordinate},
    {"--lon",
     "LON",
     "longitude, east positive or with E or W (75W)",
     "degrees",
     {-kLongitudeDegreesLimit, kLongitudeDegreesLimit, Shown::kNumber},
     readLongitude,
     false,
     Synopsis::kCoordinate},
    {"--place",
     "NAME",
     "the place by name instead of --lat and --lon: City, \"City, Country\" or \"City,"
     " Region, Country\": the largest place of that name, on its own clock",
     "a place's name",
     {},
     readPlace,
     false,
     Synopsis::kPlaceName},
    {"--places",
     "NAME",
     "list the places of that name as tsv, largest first, and exit",
     "a place's name",
     {},
     readPlaces,
     false,
     Synopsis::kAlone},
    {"--dms",
     "",
     "LAT and LON are DD.MMSS as heliotab's switches read them",
     "",
     {},
     readDmsSwitch},
    {"--days",
     "N",
     "N dates from --date (default 1)",
     "a number of days",
     {1, kMaxDays, Shown::kNumber},
     readDays},
    {"--from",
     "HH:MM",
     "first row, zone time, HH:MM or HH:MM:SS (default 00:00)",
     "a zone time HH:MM or HH:MM:SS",
     {0, kSecondsPerDay, Shown::kClock},
     readFrom},
    {"--to",
     "HH:MM",
     "last row at the latest, zone time (default: the end of the date)",
     "a zone time HH:MM or HH:MM:SS",
     {0, kSecondsPerDay, Shown::kClock},
     readTo},
    {"--step",
     "MIN",
     "minutes between rows (default 15)",
     "minutes",
     {1, 720, Shown::kNumber},
     readStep},
    {"--model",
     "MODEL",
     "modern (default) or 1987, the sun of heliotab's pages",
     "",
     {},
     readModel,
     false,
     Synopsis::kOptional,
     modelChoices},
    {"--tz",
     "ZONE",
     "a zone such as Europe/London, UTC, local, place, page or +05:45 (default"
     " place, page with --model 1987)",
     "a zone name",
     {},
     readZone},
    {"--events",
     "",
     "one record of the day's events per date instead of the rows",
     "",
     {},
     readEvents},
    {"--angle",
     "DEG",
     "with the events, the times the sun's centre crosses DEG rising and setting (airless);"
     " may be given again",
     "degrees",
     {-90, 90, Shown::kNumber},
     readAngle,
     true},
    {"--columns",
     "LIST",
     "the row columns in order, separated by commas, such as time,elevation,declination"
     " (every column in heliotab-table(1))",
     "column names separated by commas",
     {},
     readColumns},
    {"--above",
     "DEG",
     "only the rows with the sun's elevation above DEG",
     "degrees",
     {-90, 90, Shown::kNumber},
     readAbove},
    {"--altitude",
     "M",
     "the observer's height in metres (default 0)",
     "metres",
     {-500, 10000, Shown::kNumber},
     readAltitude},
    {"--pressure",
     "HPA",
     "air pressure for refraction (default 1010)",
     "hectopascals",
     {0, 1200, Shown::kNumber},
     readPressure},
    {"--temperature",
     "C",
     "air temperature for refraction (default 10)",
     "degrees Celsius",
     {-100, 100, Shown::kNumber},
     readTemperature},
    {"--delta-t",
     "SECONDS",
     "TT minus UT (default from a polynomial fit)",
     "seconds",
     {-3600, 3600, Shown::kNumber},
     readDeltaT},
    {"--format", "FORMAT", "", "", {}, readFormat, false, Synopsis::kOptional, formatChoices},
    {"--chart",
     "KIND",
     "the svg chart: day (one date), days (1 to 7 dates) or year (the year of --date);"
     " by default day for one date, days for 2 to 7, year for more",
     "",
     {},
     readChart,
     false,
     Synopsis::kOptional,
     chartChoices},
    {"--projection",
     "P",
     "the svg chart's projection: cylindrical (default), polar or stereographic",
     "",
     {},
     readProjection,
     false,
     Synopsis::kOptional,
     projectionChoices},
    {"--centre",
     "SIDE",
     "the cylindrical chart's middle: north or south (default the side of the sun at noon)",
     "",
     {},
     readCentre,
     false,
     Synopsis::kOptional,
     centreChoices},
    {"--horizon",
     "FILE",
     "a skyline to draw on the chart: azimuth/elevation pairs, one a line, # comments",
     "",
     {},
     readHorizon},
    {"--fit",
     "",
     "a day chart's elevations fitted to its dates rather than the place's whole year",
     "",
     {},
     readFit},
    {"--clock",
     "",
     "the year chart's hour lines on the zone's clock rather than its standard time",
     "",
     {},
     readCivilClock},
    {"--solar-time",
     "",
     "the year chart's hour lines in local apparent solar time",
     "",
     {},
     readSolarTime,
     false,
     Synopsis::kOrBefore},
};

const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name) {
      return &row;
    }
  }
  return nullptr;
}

TableOptions readOptions(const std::vector<std::string_view>& words,
                         const std::vector<std::string_view>& formats) {
  // Every option once; the values are read after the words are sorted out, so that --dms may
  // stand anywhere.
  std::vector<std::pair<const OptionRow*, std::string_view>> given;
  for (std::size_t i = 1; i < words.size(); ++i) {
    std::string_view name = words[i];
    std::optional<std::string_view> value;
    const std::size_t equals = name.find('=');
    if (name.starts_with("--") && equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionRow* row = findOption(name);
    if (row == nullptr && value && (name == "--help" || name == "--version")) {
      throw OptionError{std::string(name) + ": takes no value, got '" + quotedText(*value) + "'"};
    }
    if (row == nullptr) {
      throw OptionError{quotedText(name) + ": unknown option (see --help)"};
    }
    if (row->value.empty() && value) {
      throw OptionError{std::string(name) + ": takes no value, got '" + quotedText(*value) + "'"};
    }
    if (!row->value.empty() && !value) {
      // A word that is itself an option is no value: "--lat --lon -75" lacks the latitude.
      if (i + 1 == words.size() || words[i + 1].starts_with("--")) {
        throw OptionError{std::string(name) + ": expected a value after it"};
      }
      value = words[++i];
    }
    for (const auto& [earlier, unused] : given) {
      if (earlier == row && !row->repeatable) {
        throw OptionError{std::string(name) + ": given twice"};
      }
    }
    given.emplace_back(row, value.value_or(""));
  }

  TableOptions options;
  options.format = present::formatOf(formats.front()).value_or(present::FormatKind::kText);
  Reading reading{options, formats};
  // --dms first: it changes how --lat and --lon read.
  for (const auto& [row, value] : given) {
    if (row->read == readDmsSwitch) {
      row->read(*row, value, reading);
    }
  }
  bool hasLat = false;
  bool hasLon = false;
  bool hasTo = false;
  for (const auto& [row, value] : given) {
    row->read(*row, value, reading);
    hasLat = hasLat || row->read == readLatitude;
    hasLon = hasLon || row->read == readLongitude;
    hasTo = hasTo || row->read == readTo;
  }
  if (!options.placeQuery.empty() && (hasLat || hasLon)) {
    throw OptionError{std::string(hasLat ? "--lat" : "--lon") +
                      ": expected either --place or --lat and --lon, got both"};
  }
  if (!options.placeQuery.empty() || !options.placesQuery.empty()) {
    hasLat = true;
    hasLon = true;
  }
  if (!hasLat) {
    throw OptionError{"--lat: expected the latitude, none given"};
  }
  if (!hasLon) {
    throw OptionError{"--lon: expected the longitude, none given"};
  }
  if (options.toSeconds && *options.toSeconds < options.fromSeconds) {
    throw OptionError{std::string(hasTo ? "--to" : "--from") +
                      ": expected --from no later than --to"};
  }
  return options;
}

}  // namespace

namespace {

std::string quotedWhole(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string quoted;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      quoted += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      quoted += c;
    } else {
      quoted += "\\x";
      quoted += kHex[byte >> 4];
      quoted += kHex[byte & 15];
    }
  }
  return quoted;
}

}  // namespace

std::string quotedText(std::string_view text, std::size_t limit) {
  return text.size() <= limit ? quotedWhole(text) : quotedWhole(text.substr(0, limit)) + "...";
}

std::string synopsisText(const std::vector<std::string_view>& formats) {
  constexpr std::string_view kUsage = "Usage: ";
  constexpr std::string_view kProgram = "heliotab-table";
  constexpr std::size_t kWidth = 79;
  const std::string indent(kUsage.size() + kProgram.size() + 1, ' ');
  std::string coordinates;
  std::string names;
  std::vector<std::string> optional;
  std::string alone;
  for (const OptionRow& row : kOptions) {
    std::string item(row.name);
    if (row.choices != nullptr) {
      const std::vector<std::string_view> choices = row.choices(formats);
      for (std::size_t i = 0; i < choices.size(); ++i) {
        item += (i == 0 ? " " : "|") + std::string(choices[i]);
      }
    } else if (!row.value.empty()) {
      item += " " + std::string(row.value);
    }
    switch (row.synopsis) {
      case Synopsis::kCoordinate:
        coordinates += (coordinates.empty() ? "" : " ") + item;
        break;
      case Synopsis::kPlaceName:
        names += " | " + item;
        break;
      case Synopsis::kAlone:
        alone += std::string(kUsage.size(), ' ') + std::string(kProgram) + " " + item + "\n";
        break;
      case Synopsis::kOptional:
        optional.push_back("[" + item + "]" + (row.repeatable ? "..." : ""));
        break;
      case Synopsis::kOrBefore:
        optional.back().insert(optional.back().size() - 1, " | " + item);
        break;
    }
  }
  std::string text = std::string(kUsage) + std::string(kProgram) + " {" + coordinates + names + "}";
  std::size_t lineStart = 0;
  for (const std::string& item : optional) {
    if (text.size() - lineStart + 1 + item.size() > kWidth) {
      text += "\n";
      lineStart = text.size();
      text += indent + item;
    } else {
      text += " " + item;
    }
  }
  return text + "\n" + alone + std::string(kUsage.size(), ' ') + std::string(kProgram) +
         " --help | -h | --version\n";
}

std::string optionListText(const std::vector<std::string_view>& formats) {
  constexpr std::size_t kIndent = 22;
  constexpr std::size_t kWidth = 79;
  std::string text;
  const auto addLine = [&](std::string head, const std::string& summary) {
    head.resize(std::max(head.size() + 1, kIndent), ' ');
    std::string line = head;
    std::size_t at = 0;
    while (at < summary.size()) {
      std::size_t end = summary.find(' ', at);
      end = end == std::string::npos ? summary.size() : end;
      const std::string word = summary.substr(at, end - at);
      if (line.size() > kIndent && line.size() + 1 + word.size() > kWidth) {
        text += line + "\n";
        line = std::string(kIndent, ' ');
      }
      line += line.size() > kIndent && line.back() != ' ' ? " " + word : word;
      at = end + 1;
    }
    text += line + "\n";
  };
  for (const OptionRow& row : kOptions) {
    std::string head = "  " + std::string(row.name);
    if (!row.value.empty()) {
      head += " " + std::string(row.value);
    }
    std::string summary(row.summary);
    if (row.read == readFormat) {
      summary = oneOf(formats) + " " + "(default " + std::string(formats.front()) + ")";
    } else if (row.read == readDmsSwitch) {
      summary += "; LAT " + boundsText(kLatitudeDms) + ", LON " + boundsText(kLongitudeDms) +
                 ", minutes below 60";
    }
    if (row.bounds.shown != Shown::kNone) {
      summary += "; " + boundsText(row.bounds);
    }
    addLine(head, summary);
  }
  addLine("  -h, --help", "show this text and exit");
  addLine("  --version", "show the name and version and exit");
  return text;
}

std::string dateRangeError(const TableOptions& options, const calendar::CivilDate& date,
                           const calendar::CivilDate& first, const calendar::CivilDate& last,
                           std::string_view model) {
  const std::string bounds = "from " + calendar::isoDateText(first) + " to " +
                             calendar::isoDateText(last) + " for --model " + std::string(model);
  const long day = calendar::daysFromCivil(date);
  if (day < calendar::daysFromCivil(first) || day > calendar::daysFromCivil(last)) {
    return "--date: expected a date " + bounds + ", got '" + calendar::isoDateText(date) + "'";
  }
  if (day + options.days - 1 > calendar::daysFromCivil(last)) {
    return "--days: expected the last date " + bounds + ", got '" + std::to_string(options.days) +
           "' from " + calendar::isoDateText(date);
  }
  return "";
}

TableOptionsResult parseTableOptions(const std::vector<std::string_view>& words,
                                     const std::vector<std::string_view>& formats) {
  TableOptionsResult result;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--help" || words[i] == "-h" || words[i] == "--version") {
      TableOptions options;
      options.help = words[i] != "--version";
      options.version = !options.help;
      result.options = options;
      return result;
    }
  }
  try {
    result.options = readOptions(words, formats);
  } catch (const OptionError& error) {
    result.error = error.text;
  }
  return result;
}

}  // namespace heliotab::input
