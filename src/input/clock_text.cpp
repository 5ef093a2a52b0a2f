// Filling the clock texts and reading the hour back from one.
#include "input/clock_text.hpp"

namespace heliotab::input {
namespace {

void fill(ClockText& text, int first, int second, int third, char separator) {
  text[0] = first / 10 == 0 ? ' ' : static_cast<char>('0' + first / 10 % 10);
  text[1] = static_cast<char>('0' + first % 10);
  text[2] = separator;
  text[3] = static_cast<char>('0' + second / 10 % 10);
  text[4] = static_cast<char>('0' + second % 10);
  text[5] = separator;
  text[6] = static_cast<char>('0' + third / 10 % 10);
  text[7] = static_cast<char>('0' + third % 10);
  text[8] = '\0';
}

}  // namespace

void timeOfDayText(const Clock& clock, ClockText& text) {
  const ClockReading now = clock.now();
  fill(text, now.hour, now.minute, now.second, ':');
}

void dateText(const Clock& clock, ClockText& text) {
  const ClockReading now = clock.now();
  fill(text, now.month, now.day, now.year % 100, '-');
}

double readClockHour(const Clock& clock) {
  ClockText text;
  timeOfDayText(clock, text);
  int hour = 0;
  for (int i = 0; i < 2; ++i) {
    if (text[i] != ' ') {
      hour = hour * 10 + (text[i] - '0');
    }
  }
  return hour;
}

}  // namespace heliotab::input
