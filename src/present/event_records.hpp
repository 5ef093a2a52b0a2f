// The day's events in each data format, every kind read from the event table in its order:
// the text header's event lines, the long form of tsv and csv (one record per event
// occurrence), and the json day's events, angles and day length.
#pragma once

#include <string>
#include <string_view>

#include "present/day_table.hpp"

namespace heliotab::present {

// The text header's event lines: the day's own events with the day length, the dawns, the
// dusks, the morning's and the evening's blue and golden hours, then each --angle. On a date
// whose clock changes, each time carries its offset.
void appendTextEvents(std::string& out, const DayTable& day);

// The long form's header and the records of one date: date, event, level, time, utc,
// elevation, absence, day_length; one record per occurrence, or one with empty times and the
// reason's code where the event does not happen.
void appendEventHeader(std::string& out, char separator);
void appendEventRecords(std::string& out, const DayTable& day, char separator);

// "\"events\": {...}, \"angles\": [...], \"day_length\": 43200": every kind's key, null where
// the model does not give it; each event {"times", "elevations", "absence"}.
void appendJsonEvents(std::string& out, const DayTable& day);

// A JSON string of a text the program made (names, codes); a zone name from the database or
// the TZ variable may hold anything, so quotes, backslashes and control bytes are escaped.
void appendJsonString(std::string& out, std::string_view text);

}  // namespace heliotab::present
