// The table command's options: the date and the place, the range of dates and of zone times,
// the step, the output format and the notation of the place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_date.hpp"

namespace heliotab::input {

inline constexpr int kMinutesPerDay = 24 * 60;

// The place as given: decimal degrees, or (with --dms) DD.MMSS held as binary32 the way the
// interactive program's switches hold it. North and east positive in both.
struct TablePlace {
  bool dms = false;
  double latitude = 0.0;
  double longitude = 0.0;
  float latitudeDms = 0.0f;
  float longitudeDms = 0.0f;
};

struct TableOptions {
  calendar::CivilDate date;
  TablePlace place;
  int days = 1;
  int fromMinutes = 0;  // zone time on each date
  int toMinutes = kMinutesPerDay;
  int stepMinutes = 15;
  std::string format = "text";
  bool help = false;
  bool version = false;
};

struct TableOptionsResult {
  std::optional<TableOptions> options;
  std::string error;  // "--lat: expected ..., got '91'" when there are no options
};

// Reads `words` (word 0 standing for the program's name). `formats` names the formats that
// --format accepts, the first being the default. --help or --version anywhere answers alone.
TableOptionsResult parseTableOptions(const std::vector<std::string_view>& words,
                                     const std::vector<std::string_view>& formats);

}  // namespace heliotab::input
