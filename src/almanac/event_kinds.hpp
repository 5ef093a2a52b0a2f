// The kinds of the day's events, as one table: each kind's key in data, its words in text, the
// level the sun's centre crosses for it (or the meridian it passes), which way, and the words
// for its absence. Every writer, the chart and the tests read the kinds from here; a new kind
// is one more enumerator and one more row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace heliotab::almanac {

// In the order the events happen on an ordinary day; solar midnight last (kEventKindCount
// counts up to it).
enum class EventKind : std::uint8_t {
  kAstronomicalDawn,
  kNauticalDawn,
  kCivilDawn,
  kBlueHourMorningStart,
  kBlueHourMorningEnd,
  kGoldenHourMorningStart,
  kSunrise,
  kGoldenHourMorningEnd,
  kSolarNoon,
  kGoldenHourEveningStart,
  kSunset,
  kGoldenHourEveningEnd,
  kBlueHourEveningStart,
  kBlueHourEveningEnd,
  kCivilDusk,
  kNauticalDusk,
  kAstronomicalDusk,
  kSolarMidnight,
};

// The number of kinds: solar midnight is the last.
inline constexpr std::size_t kEventKindCount =
    static_cast<std::size_t>(EventKind::kSolarMidnight) + 1;

// What the sun does at an event: crosses its level going up or down, or passes the meridian
// above the pole (the transit, hour angle 0) or below it (the antitransit, hour angle 180).
enum class Crossing : std::uint8_t { kRising, kSetting, kTransit, kAntitransit };

// Where the level of a crossing comes from.
enum class LevelSource : std::uint8_t {
  kHorizon,    // the sunrise level, for the observer's height (sunriseElevation)
  kElevation,  // the row's own elevation
  kMeridian,   // none: a transit or antitransit
};

// The line of the text format's header an event is written on.
enum class TextLine : std::uint8_t { kDay, kDawn, kDusk, kMorningLight, kEveningLight };

struct EventKindRow {
  EventKind kind;
  std::string_view key;    // "golden_hour_morning_start", in json, csv and tsv
  std::string_view words;  // "golden hour morning start", in text and the chart
  LevelSource source;
  double elevation;  // degrees, airless, for LevelSource::kElevation
  Crossing crossing;
  // The night the sun does not reach when it stays above the level all date without a polar
  // day ("civil night"); empty where the level itself names it ("above -4 degrees").
  std::string_view night;
  TextLine line;
};

// Every kind, in EventKind's order.
std::span<const EventKindRow> eventKinds();
const EventKindRow& eventKindRow(EventKind kind);
// The kind a key names, or nullptr.
const EventKindRow* findEventKind(std::string_view key);

// The crossings of a level the caller names (--angle): the same for every level, which stands
// beside them in data.
struct AngleKindRow {
  Crossing crossing;
  std::string_view key;    // "angle_rising"
  std::string_view words;  // "rising", after "angle 10" in text
};
std::span<const AngleKindRow> angleKinds();

// Why an event does not happen on a date.
enum class Absence : std::uint8_t {
  kNone,
  kPolarDay,        // the sun stays above the horizon all date
  kPolarNight,      // the sun stays below the horizon all date
  kNoNightAtLevel,  // the sun stays above the level all date, but sets
  kNoDayAtLevel,    // the sun stays below the level all date, but rises
  kNotThisDate,     // the sun crosses the level (or the meridian) only the other way this date
};

// "polar_day", "no_night_at_level", ...: the code in data.
std::string_view absenceCode(Absence absence);
// Every code, in Absence's order after kNone.
std::span<const Absence> absences();
// The words for an event's absence in text: "polar day", "no civil night", "sun below 6
// degrees all date", "no sunset on this date". `level` is the level crossed (degrees).
std::string absenceWords(Absence absence, std::string_view words, std::string_view night,
                         double level);
std::string absenceWords(Absence absence, const EventKindRow& row, double level);

// `degrees` as the fewest digits that give it back to 0.0001 ("6", "-0.8333", "10.5").
std::string levelText(double degrees);

}  // namespace heliotab::almanac
