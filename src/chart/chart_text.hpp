// The words of a chart: its title, its description for readers that cannot see it, the zone as
// the chart states it, event times, and the caption's sentences on the conventions and the model.
#pragma once

#include <string>
#include <vector>

#include "almanac/day_events.hpp"
#include "chart/chart_request.hpp"

namespace heliotab::chart {

// "zone America/New_York (UTC−05:00)", or with both offsets where they change over `moments`.
std::string zoneSummary(const zones::TimeZone& zone,
                        const std::vector<almanac::UtcMoment>& moments);

// "Sun path at 40.0000N 75.0000W, 2026-06-21, zone GMT-5 (UTC−05:00), 1987 model".
std::string chartTitle(const ChartRequest& request, const std::string& dates,
                       const std::string& zone);

// The caption's sentences on azimuth, elevation, the zone and the model with its accuracy.
std::vector<std::string> conventionSentences(const ChartRequest& request, const std::string& zone);

// HH:MM:SS on the zone clock.
std::string eventClock(const zones::TimeZone& zone, almanac::UtcMoment moment);

// "12 h 03 min".
std::string durationText(std::chrono::seconds length);

// Why an event does not happen, in a sentence's words: "polar day: the sun does not set".
std::string absenceText(almanac::Absence absence, const almanac::EventKindRow& row);

// When the zone's clock runs ahead of its standard offset in the year: "the clock is one hour
// ahead from 8 March to 1 November"; empty for a zone without summer time.
std::string summerTimeWords(const zones::TimeZone& zone, int year, std::chrono::seconds standard);

// "Jun 21".
std::string monthDayText(const calendar::CivilDate& date);

}  // namespace heliotab::chart
