// Fuzzes parseSwitches over arbitrary word lists: the data split into words at NUL and line
// feed bytes, after the program's name as word 0. Besides the bounds of what is stored, it
// checks that the leftmost examined switch of an item decides, by parsing that word alone.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"
#include "console/stream_input.hpp"
#include "ephemeris/observer_input.hpp"
#include "fuzz_console.hpp"
#include "fuzz_words.hpp"
#include "input/switches.hpp"

namespace {

using namespace heliotab;

std::vector<std::string_view> splitWords(std::string_view data) {
  return fuzz::splitWords(data, "heliotab");
}

struct Parsed {
  ephemeris::ObserverInput observer;
  int helpShown = 0;
};

Parsed parse(const std::vector<std::string_view>& words) {
  fuzz::CheckingDisplay display;
  console::MemoryByteSource noBytes{""};
  console::StreamInput stream(noBytes);
  // The switches read nothing; the help pages are stood in for by a counter.
  fuzz::CountingInput counting(stream, noBytes, 0);
  console::Console console(display, counting);
  Parsed parsed;
  input::parseSwitches(console, words, parsed.observer, [&parsed] { ++parsed.helpShown; });
  fuzz::requireCursorOnScreen(console.screen());
  return parsed;
}

char letterOf(std::string_view word) {
  const char letter = word.size() < 2 ? '\0' : word[1];
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

void requireStored(std::int16_t value, std::int16_t supplied, int lowest, int highest) {
  fuzz::require(supplied == 0 || supplied == 1, "a supplied flag is neither 0 nor 1");
  if (supplied == 1) {
    fuzz::require(value >= lowest && value <= highest, "a supplied integer is out of range");
  } else {
    fuzz::require(value == 0, "an item not supplied is not 0");
  }
}

void requireStored(float value, std::int16_t supplied, double lowest, double highest) {
  fuzz::require(supplied == 0 || supplied == 1, "a supplied flag is neither 0 nor 1");
  fuzz::require(std::isfinite(value), "a real item is infinite or NaN");
  if (supplied == 1) {
    fuzz::require(value >= lowest && value <= highest, "a supplied real is out of range");
  } else {
    fuzz::require(value == 0.0f, "an item not supplied is not 0");
  }
}

// The leftmost examined word whose letter is one of `letters`, parsed alone as a switch, must
// give the same item and flag as the whole list.
template <class Item>
void requireLeftmostDecides(const std::vector<std::string_view>& examined, std::string_view letters,
                            const ephemeris::ObserverInput& whole,
                            Item ephemeris::ObserverInput::*item,
                            std::int16_t ephemeris::ObserverInput::*supplied) {
  const auto leftmost = std::find_if(examined.begin(), examined.end(), [&](std::string_view w) {
    return letters.find(letterOf(w)) != std::string_view::npos;
  });
  if (leftmost == examined.end()) {
    fuzz::require(whole.*supplied == 0 && whole.*item == 0, "an item was set by no switch");
    return;
  }
  const std::string alone = "/" + std::string(leftmost->substr(1));
  const Parsed single = parse({"heliotab", alone});
  fuzz::require(
      single.observer.*supplied == whole.*supplied && single.observer.*item == whole.*item,
      "the leftmost switch of an item did not decide");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> words =
      splitWords(std::string_view(reinterpret_cast<const char*>(data), size));
  const Parsed whole = parse(words);
  const ephemeris::ObserverInput& o = whole.observer;

  requireStored(o.day, o.daySupplied, 1, 31);
  requireStored(o.month, o.monthSupplied, 1, 12);
  requireStored(o.year, o.yearSupplied, 81, 99);
  requireStored(o.latitude, o.latitudeSupplied, -89.9999, 89.9999);
  requireStored(o.longitude, o.longitudeSupplied, -179.9999, 179.9999);

  const bool parsed = words.size() > 1 && !words.back().empty() && words.back().front() == '/';
  const std::size_t examinedCount =
      parsed ? std::min<std::size_t>(words.size() - 1, input::kMaxSwitchWords) : 0;
  const std::vector<std::string_view> examined(words.end() - examinedCount, words.end());
  fuzz::require(
      whole.helpShown == std::count_if(examined.begin(), examined.end(),
                                       [](std::string_view w) { return letterOf(w) == '?'; }),
      "the help pages were not shown once for each examined /?");

  requireLeftmostDecides(examined, "D", o, &ephemeris::ObserverInput::day,
                         &ephemeris::ObserverInput::daySupplied);
  requireLeftmostDecides(examined, "M", o, &ephemeris::ObserverInput::month,
                         &ephemeris::ObserverInput::monthSupplied);
  requireLeftmostDecides(examined, "Y", o, &ephemeris::ObserverInput::year,
                         &ephemeris::ObserverInput::yearSupplied);
  requireLeftmostDecides(examined, "NS", o, &ephemeris::ObserverInput::latitude,
                         &ephemeris::ObserverInput::latitudeSupplied);
  requireLeftmostDecides(examined, "WE", o, &ephemeris::ObserverInput::longitude,
                         &ephemeris::ObserverInput::longitudeSupplied);
  return 0;
}
