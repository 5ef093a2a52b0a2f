// The table command's options: the date and the place, the range of dates and of zone times,
// the step, the model, the zone, the output format and the notation of the place. One table
// pairs each option with its reader and its bounds; the usage text is written from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/sun_model.hpp"
#include "calendar/civil_date.hpp"
#include "chart/chart_kind.hpp"
#include "present/format_kind.hpp"
#include "suns/model_choice.hpp"

namespace heliotab::input {

inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr int kSecondsPerDay = 24 * 3600;

// The place as given: decimal degrees, or (with --dms) DD.MMSS held as binary32 the way the
// interactive program's switches hold it. North and east positive in both.
struct TablePlace {
  bool dms = false;
  double latitude = 0.0;
  double longitude = 0.0;
  float latitudeDms = 0.0f;
  float longitudeDms = 0.0f;
  double altitude = 0.0;  // metres
  // A place found by name: its label ("Portland, OR, US") and the elevation of its ground, which
  // is shown but is not the observer's altitude. Empty for bare coordinates.
  std::string name;
  std::optional<double> elevation;  // metres above the sea, where the gazetteer knows it
  // Where the place came from: empty for the command line, else the configuration file's path.
  std::string origin;
};

struct TableOptions {
  std::optional<calendar::CivilDate> date;  // none: today on the zone's clock
  TablePlace place;
  int days = 1;
  int fromSeconds = 0;           // zone time on each date
  std::optional<int> toSeconds;  // none: up to the end of the date
  int stepMinutes = 15;
  present::FormatKind format = present::FormatKind::kText;
  suns::ModelKind model = suns::ModelKind::kModern;
  std::string zone;         // empty: the model's own default
  std::string placeQuery;   // --place: "City", "City, Country" or "City, Region, Country"
  std::string placesQuery;  // --places: list the candidates of this name and exit
  std::string placeZone;    // the zone of the place found by --place; empty for coordinates
  almanac::ModelSettings settings;
  bool events = false;
  std::vector<double> angles;        // --angle, in the order given
  std::vector<std::string> columns;  // the row columns' names as given; empty: the format's own
  std::optional<double> above;       // only the rows with the elevation above this, degrees
  std::optional<chart::ChartKind> chart;  // none: by the number of dates
  chart::Projection projection = chart::Projection::kCylindrical;
  std::optional<chart::CentreSide> centre;  // a cylindrical chart's middle; none: the noon side
  std::string horizon;                      // the skyline file to draw on the chart; empty: none
  bool fit = false;         // a day chart's elevations fitted to its dates, not the place's year
  bool civilClock = false;  // the year chart's hour lines on the zone's clock, not standard time
  bool solarTime = false;   // the year chart's hour lines in apparent solar time
  bool help = false;
  bool version = false;
  // Which of the settings were given (the 1987 model takes none of them).
  std::vector<std::string_view> modernOnly;
};

struct TableOptionsResult {
  std::optional<TableOptions> options;
  std::string error;  // "--lat: expected ..., got '91'" when there are no options
};

// Reads `words` (word 0 standing for the program's name). `formats` names the formats that
// --format accepts, the first being the default. --help, -h or --version anywhere answers
// alone. --place stands for --lat and --lon (it leaves them to be found by name); --places
// needs no place.
TableOptionsResult parseTableOptions(const std::vector<std::string_view>& words,
                                     const std::vector<std::string_view>& formats);

// The usage text's synopsis, from the same table: the place every run needs, the optional
// options in the table's order with their choices, and the forms that run alone.
std::string synopsisText(const std::vector<std::string_view>& formats);

// The option list of the usage text, one line an option, from the same table.
std::string optionListText(const std::vector<std::string_view>& formats);

// The error for dates of the run outside [first, last], the chosen model's range; empty when
// they lie inside it.
std::string dateRangeError(const TableOptions& options, const calendar::CivilDate& date,
                           const calendar::CivilDate& first, const calendar::CivilDate& last,
                           std::string_view model);

// The longest part of a bad value that an error line quotes.
inline constexpr std::size_t kQuotedLength = 64;

// `text` as an error message may quote it: printable ASCII as it is, a backslash doubled and
// every other byte as \xHH, so that no control byte reaches the terminal and the line stays one;
// at most `limit` bytes of it, with "..." after a text cut short, so that a value of any length
// (a 128 KiB --lat) gives a line that can be read.
std::string quotedText(std::string_view text, std::size_t limit = kQuotedLength);

}  // namespace heliotab::input
