// Row texts through the page's own formats.
#include "present/row_texts.hpp"

#include "text/format.hpp"

namespace heliotab::present {

// Each width below is less than the least the digits take ("0.00", "0.0"), so the page's
// formats ("%2.2f", "%2.1f", "%3.1f") never pad and the digits alone are the text.

std::string hourMinuteText(double value) {
  // The page writes "%2.2f" and then a colon three places back from its end.
  std::string text;
  text::appendFixedPoint(text, value, 2);
  text[text.size() - 3] = ':';
  return text;
}

std::string elevationText(double degrees) {
  std::string text;
  text::appendFixedPoint(text, degrees, 1);
  return text;
}

std::string azimuthText(double degrees) {
  std::string text;
  text::appendFixedPoint(text, degrees, 1);
  return text;
}

std::string clockTimeText(double value) {
  // The header's "%2.4f": hours, then two digits of minutes and two of seconds.
  const std::string digits = text::formatText("%2.4f", {value});
  const std::size_t point = digits.find('.');
  std::string text = digits.substr(0, point);
  if (text.size() < 2) {
    text.insert(0, "0");
  }
  return text + ":" + digits.substr(point + 1, 2) + ":" + digits.substr(point + 3, 2);
}

}  // namespace heliotab::present
