// Reading the switches and their integer and real-number value texts.
#include "input/switches.hpp"

#include <algorithm>
#include <cstdint>

#include "console/numeric_fault.hpp"
#include "input/number_text.hpp"
#include "input/place_bounds.hpp"

namespace heliotab::input {
namespace {

// Characters past the twelfth of a word are not part of its value.
constexpr std::size_t kMaxValueText = 10;

std::int16_t integerValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '+')) {
    ++i;
  }
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::uint16_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(text[i] - '0'));
  }
  if (negative) {
    value = static_cast<std::uint16_t>(0u - value);
  }
  return static_cast<std::int16_t>(value);
}

void takeInteger(std::string_view text, std::int16_t& item, std::int16_t& supplied, int lowest,
                 int highest) {
  item = integerValue(text);
  supplied = 1;
  if (item < lowest || item > highest) {
    supplied = 0;
    item = 0;
  }
}

void takeReal(console::Console& console, std::string_view text, bool negate, float& item,
              std::int16_t& supplied, double lowest, double highest) {
  const double value = readNumberText(console, text).value;
  item = console::storeFloat(console, negate ? -value : value);
  supplied = 1;
  const double widened = item;
  if (widened < lowest || widened > highest) {
    supplied = 0;
    item = 0.0f;
  }
}

}  // namespace

void parseSwitches(console::Console& console, const std::vector<std::string_view>& words,
                   ephemeris::ObserverInput& observer, const std::function<void()>& showHelp) {
  if (words.size() < 2 || words.back().empty() || words.back().front() != '/') {
    return;
  }
  const int last = static_cast<int>(words.size()) - 1;
  const int first = std::max(1, last - kMaxSwitchWords + 1);
  for (int w = last; w >= first; --w) {
    const std::string_view word = words[w];
    if (word.size() < 2) {
      continue;
    }
    char letter = word[1];
    if (letter >= 'a' && letter <= 'z') {
      letter = static_cast<char>(letter - 'a' + 'A');
    }
    std::string_view text = word.substr(2, kMaxValueText);
    // The value text ends at a terminator, as the word itself would.
    text = text.substr(0, text.find('\0'));
    switch (letter) {
      case 'D':
        takeInteger(text, observer.day, observer.daySupplied, 1, 31);
        break;
      case 'M':
        takeInteger(text, observer.month, observer.monthSupplied, 1, 12);
        break;
      case 'Y':
        takeInteger(text, observer.year, observer.yearSupplied, 81, 99);
        break;
      case 'N':
        takeReal(console, text, false, observer.latitude, observer.latitudeSupplied, 0.0,
                 kLatitudeSwitchLimit);
        break;
      case 'S':
        takeReal(console, text, true, observer.latitude, observer.latitudeSupplied,
                 -kLatitudeSwitchLimit, 0.0);
        break;
      case 'W':
        takeReal(console, text, false, observer.longitude, observer.longitudeSupplied, 0.0,
                 kLongitudeSwitchLimit);
        break;
      case 'E':
        takeReal(console, text, true, observer.longitude, observer.longitudeSupplied,
                 -kLongitudeSwitchLimit, 0.0);
        break;
      case '?':
        showHelp();
        break;
      default:
        break;
    }
  }
}

}  // namespace heliotab::input
