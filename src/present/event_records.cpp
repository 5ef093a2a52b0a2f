// The event writers. An absent event's reason is its code in data and its words in text, both
// from the event table; a number is written with the model's decimals.
#include "present/event_records.hpp"

#include "almanac/event_kinds.hpp"
#include "calendar/civil_date.hpp"
#include "present/data_text.hpp"
#include "text/iso_time.hpp"
#include "zones/time_zone.hpp"

namespace heliotab::present {
namespace {

using almanac::Crossing;
using almanac::DayEvent;
using almanac::EventKindRow;
using almanac::TextLine;

int decimalsOf(const DayTable& day) {
  return day.model != nullptr ? day.model->angleDecimals : 4;
}

// The zone's offset at an event's moment.
std::chrono::seconds offsetAt(const DayTable& day, almanac::UtcMoment moment) {
  return day.zone != nullptr ? day.zone->offsetAt(moment) : std::chrono::seconds{0};
}

// ---- text ----

// "sunrise 06:12:03", "solar noon 12:01:40 at 27.1075", "civil dawn: no civil night".
void appendTextEvent(std::string& out, const DayTable& day, std::string_view words,
                     const DayEvent& event, bool atElevation, const std::string& absence) {
  out += words;
  if (event.moments.empty()) {
    out += ": ";
    out += absence;
    return;
  }
  for (std::size_t i = 0; i < event.moments.size(); ++i) {
    out += i == 0 ? " " : " and ";
    const std::chrono::seconds offset = offsetAt(day, event.moments[i]);
    appendClockTime(out, event.moments[i], offset);
    if (day.offsets.size() > 1) {
      out += ' ';
      text::appendUtcOffset(out, static_cast<int>(offset.count()));
    }
    if (atElevation) {
      out += " at ";
      appendFixed(out, event.elevations[i], decimalsOf(day));
    }
  }
}

void appendTextLine(std::string& out, const DayTable& day, TextLine line) {
  std::string text;
  const auto gap = [&text] { text += text.empty() ? "" : "  "; };
  for (const EventKindRow& row : almanac::eventKinds()) {
    const std::optional<DayEvent>& event = day.events[row.kind];
    if (row.line != line || !event) {
      continue;
    }
    gap();
    const bool passage =
        row.crossing == Crossing::kTransit || row.crossing == Crossing::kAntitransit;
    appendTextEvent(text, day, row.words, *event, passage,
                    almanac::absenceWords(event->absence, row, event->level.value_or(0.0)));
  }
  if (line == TextLine::kDay && day.events.dayLength) {
    gap();
    // Two appends: a short constant text is written as immediate operands, which would split
    // the word "length" in the binary.
    text += "day ";
    text += "length ";
    text::appendDuration(text, static_cast<long>(day.events.dayLength->count()));
  }
  if (!text.empty()) {
    out += text + '\n';
  }
}

// ---- tsv and csv ----

void appendRecord(std::string& out, const DayTable& day, char separator, std::string_view key,
                  std::optional<double> level, const DayEvent& event) {
  const std::string date = calendar::isoDateText(day.date);
  const auto tail = [&] {
    out += separator;
    out += almanac::absenceCode(event.absence);
    out += separator;
    if (day.events.dayLength) {
      out += std::to_string(day.events.dayLength->count());
    }
    out += '\n';
  };
  const auto head = [&] {
    out += date;
    out += separator;
    out += key;
    out += separator;
    if (level) {
      appendFixed(out, *level, decimalsOf(day));
    }
    out += separator;
  };
  if (event.moments.empty()) {
    head();
    out += separator;
    out += separator;
    tail();
    return;
  }
  for (std::size_t i = 0; i < event.moments.size(); ++i) {
    head();
    appendIsoTime(out, event.moments[i], offsetAt(day, event.moments[i]));
    out += separator;
    appendUtcTime(out, event.moments[i]);
    out += separator;
    appendFixed(out, event.elevations[i], decimalsOf(day));
    tail();
  }
}

// ---- json ----

// {"times": ["..."], "elevations": [..], "absence": null} or {"times": [], "elevations": [],
// "absence": "polar_night"}.
void appendJsonEvent(std::string& out, const DayTable& day, const DayEvent& event) {
  out += "{\"times\": [";
  for (std::size_t i = 0; i < event.moments.size(); ++i) {
    out += i == 0 ? "\"" : ", \"";
    appendIsoTime(out, event.moments[i], offsetAt(day, event.moments[i]));
    out += '"';
  }
  out += "], \"elevations\": [";
  for (std::size_t i = 0; i < event.elevations.size(); ++i) {
    out += i == 0 ? "" : ", ";
    appendFixed(out, event.elevations[i], decimalsOf(day));
  }
  out += "], \"absence\": ";
  if (event.moments.empty()) {
    appendJsonString(out, almanac::absenceCode(event.absence));
  } else {
    out += "null";
  }
  out += '}';
}

}  // namespace

void appendTextEvents(std::string& out, const DayTable& day) {
  for (const TextLine line : {TextLine::kDay, TextLine::kDawn, TextLine::kDusk,
                              TextLine::kMorningLight, TextLine::kEveningLight}) {
    appendTextLine(out, day, line);
  }
  for (const almanac::AngleEvents& angle : day.events.angles) {
    std::string text;
    for (const almanac::AngleKindRow& kind : almanac::angleKinds()) {
      const DayEvent& event = kind.crossing == Crossing::kRising ? angle.rising : angle.setting;
      text += text.empty() ? "" : "  ";
      const std::string words =
          "angle " + almanac::levelText(angle.level) + " " + std::string(kind.words);
      appendTextEvent(text, day, words, event, false,
                      almanac::absenceWords(event.absence, words, "", angle.level));
    }
    out += text + '\n';
  }
}

void appendEventHeader(std::string& out, char separator) {
  bool first = true;
  for (std::string_view head :
       {"date", "event", "level", "time", "utc", "elevation", "absence", "day_length"}) {
    if (!first) {
      out += separator;
    }
    first = false;
    out += head;
  }
  out += '\n';
}

void appendEventRecords(std::string& out, const DayTable& day, char separator) {
  for (const EventKindRow& row : almanac::eventKinds()) {
    if (const std::optional<DayEvent>& event = day.events[row.kind]) {
      appendRecord(out, day, separator, row.key, event->level, *event);
    }
  }
  for (const almanac::AngleEvents& angle : day.events.angles) {
    for (const almanac::AngleKindRow& kind : almanac::angleKinds()) {
      appendRecord(out, day, separator, kind.key, angle.level,
                   kind.crossing == Crossing::kRising ? angle.rising : angle.setting);
    }
  }
}

void appendJsonEvents(std::string& out, const DayTable& day) {
  out += "\"events\": {";
  bool first = true;
  for (const EventKindRow& row : almanac::eventKinds()) {
    out += first ? "\"" : ", \"";
    first = false;
    out += row.key;
    out += "\": ";
    if (const std::optional<DayEvent>& event = day.events[row.kind]) {
      appendJsonEvent(out, day, *event);
    } else {
      out += "null";
    }
  }
  out += "}, \"angles\": [";
  for (std::size_t i = 0; i < day.events.angles.size(); ++i) {
    const almanac::AngleEvents& angle = day.events.angles[i];
    out += i == 0 ? "{\"level\": " : ", {\"level\": ";
    appendFixed(out, angle.level, decimalsOf(day));
    out += ", \"rising\": ";
    appendJsonEvent(out, day, angle.rising);
    out += ", \"setting\": ";
    appendJsonEvent(out, day, angle.setting);
    out += '}';
  }
  out += "], \"day_length\": ";
  out += day.events.dayLength ? std::to_string(day.events.dayLength->count()) : "null";
}

void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

}  // namespace heliotab::present
