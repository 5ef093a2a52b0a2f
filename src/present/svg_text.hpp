// The small pieces of SVG text the charts are written from: numbers with few digits, escaped
// text, attributes, points, and text and line elements.
#pragma once

#include <string>
#include <string_view>

namespace heliotab::present {

// A number with at most two decimals and no trailing zeros: 12.5, -3, 0.25.
std::string svgNumber(double value);

// Text with &, <, >, " and ' escaped, for element text and attribute values alike.
std::string escapeXml(std::string_view text);

// ` name="value"`, the value escaped or written as a number.
std::string attribute(std::string_view name, std::string_view value);
std::string attribute(std::string_view name, double value);

// "x,y" as in a polyline's points.
std::string point(double x, double y);

// A <text> at (x, y) with further attributes (each with its leading blank) and escaped text.
std::string textElement(double x, double y, std::string_view extra, std::string_view text);

// A <line> from (x1, y1) to (x2, y2) with further attributes.
std::string lineElement(double x1, double y1, double x2, double y2, std::string_view extra);

}  // namespace heliotab::present
