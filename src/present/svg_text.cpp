// The numbers, escapes and elements of the SVG text.
#include "present/svg_text.hpp"

#include <cmath>
#include <cstdlib>

namespace heliotab::present {

std::string svgNumber(double value) {
  const long long hundredths = std::llround(value * 100.0);
  const long long whole = std::llabs(hundredths) / 100;
  const long long fraction = std::llabs(hundredths) % 100;
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) {
      text += static_cast<char>('0' + fraction % 10);
    }
  }
  return text;
}

std::string escapeXml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string attribute(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + escapeXml(value) + "\"";
}

std::string attribute(std::string_view name, double value) {
  return " " + std::string(name) + "=\"" + svgNumber(value) + "\"";
}

std::string point(double x, double y) {
  return svgNumber(x) + "," + svgNumber(y);
}

std::string textElement(double x, double y, std::string_view extra, std::string_view text) {
  return "<text" + attribute("x", x) + attribute("y", y) + std::string(extra) + ">" +
         escapeXml(text) + "</text>\n";
}

std::string lineElement(double x1, double y1, double x2, double y2, std::string_view extra) {
  return "<line" + attribute("x1", x1) + attribute("y1", y1) + attribute("x2", x2) +
         attribute("y2", y2) + std::string(extra) + "/>\n";
}

}  // namespace heliotab::present
