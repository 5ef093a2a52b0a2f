// The table of event kinds and the words of their absences. Golden hour is the sun between -4
// and +6 degrees, blue hour between -6 and -4: the levels photographers use.
#include "almanac/event_kinds.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace heliotab::almanac {
namespace {

using enum EventKind;
using enum Crossing;
using enum LevelSource;
using enum TextLine;

constexpr double kCivil = -6.0;
constexpr double kNautical = -12.0;
constexpr double kAstronomical = -18.0;
constexpr double kBlueLow = -6.0;
constexpr double kGoldenLow = -4.0;
constexpr double kGoldenHigh = 6.0;

constexpr std::array<EventKindRow, kEventKindCount> kKinds = {{
    {kAstronomicalDawn, "astronomical_dawn", "astronomical dawn", kElevation, kAstronomical,
     kRising, "astronomical night", kDawn},
    {kNauticalDawn, "nautical_dawn", "nautical dawn", kElevation, kNautical, kRising,
     "nautical night", kDawn},
    {kCivilDawn, "civil_dawn", "civil dawn", kElevation, kCivil, kRising, "civil night", kDawn},
    {kBlueHourMorningStart, "blue_hour_morning_start", "blue hour morning start", kElevation,
     kBlueLow, kRising, "", kMorningLight},
    {kBlueHourMorningEnd, "blue_hour_morning_end", "blue hour morning end", kElevation, kGoldenLow,
     kRising, "", kMorningLight},
    {kGoldenHourMorningStart, "golden_hour_morning_start", "golden hour morning start", kElevation,
     kGoldenLow, kRising, "", kMorningLight},
    {kSunrise, "sunrise", "sunrise", kHorizon, 0.0, kRising, "", kDay},
    {kGoldenHourMorningEnd, "golden_hour_morning_end", "golden hour morning end", kElevation,
     kGoldenHigh, kRising, "", kMorningLight},
    {kSolarNoon, "solar_noon", "solar noon", kMeridian, 0.0, kTransit, "", kDay},
    {kGoldenHourEveningStart, "golden_hour_evening_start", "golden hour evening start", kElevation,
     kGoldenHigh, kSetting, "", kEveningLight},
    {kSunset, "sunset", "sunset", kHorizon, 0.0, kSetting, "", kDay},
    {kGoldenHourEveningEnd, "golden_hour_evening_end", "golden hour evening end", kElevation,
     kGoldenLow, kSetting, "", kEveningLight},
    {kBlueHourEveningStart, "blue_hour_evening_start", "blue hour evening start", kElevation,
     kGoldenLow, kSetting, "", kEveningLight},
    {kBlueHourEveningEnd, "blue_hour_evening_end", "blue hour evening end", kElevation, kBlueLow,
     kSetting, "", kEveningLight},
    {kCivilDusk, "civil_dusk", "civil dusk", kElevation, kCivil, kSetting, "civil night", kDusk},
    {kNauticalDusk, "nautical_dusk", "nautical dusk", kElevation, kNautical, kSetting,
     "nautical night", kDusk},
    {kAstronomicalDusk, "astronomical_dusk", "astronomical dusk", kElevation, kAstronomical,
     kSetting, "astronomical night", kDusk},
    {kSolarMidnight, "solar_midnight", "solar midnight", kMeridian, 0.0, kAntitransit, "", kDay},
}};

constexpr std::array<AngleKindRow, 2> kAngleKinds = {{
    {kRising, "angle_rising", "rising"},
    {kSetting, "angle_setting", "setting"},
}};

struct AbsenceRow {
  Absence absence;
  std::string_view code;
};

constexpr std::array<AbsenceRow, 6> kAbsences = {{
    {Absence::kNone, ""},
    {Absence::kPolarDay, "polar_day"},
    {Absence::kPolarNight, "polar_night"},
    {Absence::kNoNightAtLevel, "no_night_at_level"},
    {Absence::kNoDayAtLevel, "no_day_at_level"},
    {Absence::kNotThisDate, "not_this_date"},
}};

constexpr std::array<Absence, 5> kAbsenceList = {Absence::kPolarDay, Absence::kPolarNight,
                                                 Absence::kNoNightAtLevel, Absence::kNoDayAtLevel,
                                                 Absence::kNotThisDate};

// The table is in the enum's order, so that a kind is its own index.
constexpr bool inEnumOrder() {
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) {
      return false;
    }
  }
  return kAbsences[static_cast<std::size_t>(Absence::kNotThisDate)].absence ==
         Absence::kNotThisDate;
}
static_assert(inEnumOrder());

}  // namespace

std::span<const EventKindRow> eventKinds() {
  return kKinds;
}

const EventKindRow& eventKindRow(EventKind kind) {
  return kKinds[static_cast<std::size_t>(kind)];
}

const EventKindRow* findEventKind(std::string_view key) {
  for (const EventKindRow& row : kKinds) {
    if (row.key == key) {
      return &row;
    }
  }
  return nullptr;
}

std::span<const AngleKindRow> angleKinds() {
  return kAngleKinds;
}

std::string_view absenceCode(Absence absence) {
  return kAbsences[static_cast<std::size_t>(absence)].code;
}

std::span<const Absence> absences() {
  return kAbsenceList;
}

std::string levelText(double degrees) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.4f", degrees);
  std::string text = digits;
  while (text.back() == '0') {
    text.pop_back();
  }
  if (text.back() == '.') {
    text.pop_back();
  }
  return text == "-0" ? "0" : text;
}

std::string absenceWords(Absence absence, std::string_view words, std::string_view night,
                         double level) {
  switch (absence) {
    case Absence::kNone:
      return "";
    case Absence::kPolarDay:
      return "polar day";
    case Absence::kPolarNight:
      return "polar night";
    case Absence::kNoNightAtLevel:
      return night.empty() ? "sun above " + levelText(level) + " degrees all date"
                           : "no " + std::string(night);
    case Absence::kNoDayAtLevel:
      return "sun below " + levelText(level) + " degrees all date";
    case Absence::kNotThisDate:
      return "no " + std::string(words) + " on this date";
  }
  return "";
}

std::string absenceWords(Absence absence, const EventKindRow& row, double level) {
  return absenceWords(absence, row.words, row.night, level);
}

}  // namespace heliotab::almanac
