// The formatter: half-up rounding of the exact binary value, widths, justification, signs.
#include "text/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace heliotab::text {
namespace {

TEST(Format, RealsRoundHalfAwayFromZeroAtTheLastDecimal) {
  struct Case {
    const char* format;
    double value;
    const char* text;
  };
  const Case cases[] = {
      // Exact binary ties, which round-half-even would take the other way.
      {"%2.2f", 9.125, "9.13"},
      {"%-3.2f", -20.125, "-20.13"},
      {"%2.4f", 0.03125, "0.0313"},
      {"%2.1f", 0.25, "0.3"},
      {"%2.1f", 0.75, "0.8"},
      // Just either side of a tie: the exact binary value decides.
      {"%2.2f", 9.2955, "9.30"},  // binary value above the tie
      {"%2.2f", 1.005, "1.00"},   // binary value below the tie
      {"%2.2f", std::nextafter(9.125, 0.0), "9.12"},
      {"%2.2f", std::nextafter(9.125, 10.0), "9.13"},
      // Carries through every digit.
      {"%2.2f", 9.995, "9.99"},
      {"%2.2f", 9.9951, "10.00"},
      {"%2.1f", 9.96, "10.0"},
      {"%3.1f", 99.95, "100.0"},  // 99.9500000000000028...
      // A negative value rounding to zero keeps its sign.
      {"%-3.2f", -0.0001, "-0.00"},
      {"%2.1f", 0.0, "0.0"},
      // Widths and justification.
      {"%2.4f", 4.2930, "4.2930"},
      {"%7.2f|", 3.5, "   3.50|"},
      {"%-7.2f|", 3.5, "3.50   |"},
      {"%.0f", 2.5, "3"},
      {"%f", 1.0, "1.000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatText(c.format, {c.value}), c.text) << c.format << " " << c.value;
  }
}

// Half-up rounding read straight off the full decimal expansion that glibc prints.
std::string referenceFixed(double value, int precision) {
  char buffer[1500];
  std::snprintf(buffer, sizeof buffer, "%.1100f", std::fabs(value));
  std::string exact(buffer);
  const std::size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, precision);
  if (exact[point + 1 + precision] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == '9'; --i) {
      digits[i] = '0';
    }
    if (i < 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i];
    }
  }
  std::string text = digits.substr(0, digits.size() - precision);
  if (precision > 0) {
    text += "." + digits.substr(digits.size() - precision);
  }
  return (std::signbit(value) ? "-" : "") + text;
}

TEST(Format, AgreesWithTheExactDecimalExpansionAcrossMagnitudes) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> exponent(-30.0, 60.0);
  std::uniform_int_distribution<int> precision(0, 6);
  for (int i = 0; i < 20000; ++i) {
    double value = std::pow(2.0, exponent(random)) * (random() % 2 ? 1 : -1);
    if (i % 4 == 0) {
      // Exact ties at the last printed decimal.
      value = std::round(value * 1024) / 1024;
    }
    const int p = precision(random);
    ASSERT_EQ(fixedPoint(value, p), referenceFixed(value, p)) << value << " %." << p << "f";
  }
  for (double value : {1e-300, 4.9e-324, 1e300, 0x1p53, 0x1p53 - 1, 123456789.987654321}) {
    EXPECT_EQ(fixedPoint(value, 4), referenceFixed(value, 4)) << value;
  }
}

// Whether printf's round-half-even and the formatter's half-away-from-zero may differ: the
// value lies exactly halfway between two printed values.
bool isExactTie(double value, int precision) {
  char buffer[1500];
  std::snprintf(buffer, sizeof buffer, "%.1100f", std::fabs(value));
  const std::string exact(buffer);
  const std::string rest = exact.substr(exact.find('.') + 1 + precision);
  return rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
}

TEST(Format, WritesWhatSnprintfWritesForEveryConversionAwayFromTies) {
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> exponent(-12.0, 40.0);
  std::uniform_int_distribution<int> width(0, 14);
  std::uniform_int_distribution<int> precision(0, 9);
  std::uniform_int_distribution<long> whole(-99999999, 99999999);
  const char* const words[] = {"", "N", "sunrise", "Please Re-Enter !!"};
  for (int i = 0; i < 20000; ++i) {
    const bool left = random() % 2 == 0;
    const int w = width(random);
    const int p = precision(random);
    const std::string flags = std::string("%") + (left ? "-" : "") + std::to_string(w);
    double value = std::pow(2.0, exponent(random)) * (random() % 2 ? 1 : -1);
    if (i % 8 == 0) {
      value = std::round(value * 100) / 100;  // on or near the printed decimals
    }
    const std::string real = flags + "." + std::to_string(p) + "f|";
    const std::string integer = flags + "ld|";
    const std::string character = flags + "c|";
    const std::string string = flags + "." + std::to_string(p) + "s|";
    const long n = whole(random);
    const char c = static_cast<char>('!' + random() % 90);
    const char* word = words[random() % 4];
    char expected[256];
    std::snprintf(expected, sizeof expected, (real + integer + character + string).c_str(), value,
                  n, c, word);
    const std::string ours = real + flags + "d|" + character + string;
    if (isExactTie(value, p)) {
      continue;
    }
    ASSERT_EQ(formatText(ours, {value, n, c, word}), expected) << ours << " " << value;
  }
}

TEST(Format, DecimalsAreWhatPrintfWritesTiesIncluded) {
  std::mt19937_64 random(1225);
  std::uniform_real_distribution<double> exponent(-20.0, 70.0);
  std::vector<double> values = {0.0,      -0.0,       -1e-20,
                                -0.5,     0.125,      -0.125,
                                0.375,    2.5,        -2.5,
                                0.05,     -0.04,      9.995,
                                99.95,    1e300,      -1e-300,
                                0x1p53,   0x1p53 - 1, std::numeric_limits<double>::denorm_min(),
                                HUGE_VAL, -HUGE_VAL,  std::nan("")};
  for (int i = 0; i < 30000; ++i) {
    double value = std::pow(2.0, exponent(random)) * (random() % 2 ? 1 : -1);
    if (i % 3 == 0) {
      value = std::round(value * 1024) / 1024;  // exact ties at the last decimal
    } else if (i % 3 == 1) {
      value = std::round(value * 10000) / 10000;  // on the printed decimals, or a hair off
    }
    values.push_back(value);
  }
  for (const double value : values) {
    for (const int decimals : {0, 1, 2, 4, 6, 9, 12}) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      std::string ours = "x";
      appendDecimal(ours, value, decimals);
      ASSERT_EQ(ours, std::string("x") + expected) << value << " %." << decimals << "f";
      // Without the sign of a zero: the same but where printf writes "-0.0...".
      std::string unsignedZero;
      appendDecimal(unsignedZero, value, decimals, ZeroSign::kDropped);
      const std::string_view text = expected;
      const bool negativeZero =
          text.front() == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos;
      ASSERT_EQ(unsignedZero, negativeZero ? text.substr(1) : text) << value;
    }
  }
}

TEST(Format, IntegersCharactersAndStrings) {
  EXPECT_EQ(formatText("\n Date: %d/%d/%d ", {6, 21, 87}), "\n Date: 6/21/87 ");
  EXPECT_EQ(formatText("[%4d][%-4d][%d]", {-7, 12, -32768}), "[  -7][12  ][-32768]");
  EXPECT_EQ(formatText("%-2.4f%c", {40.0, 'N'}), "40.0000N");
  EXPECT_EQ(formatText("[%3c][%-3c]", {'a', 'b'}), "[  a][b  ]");
  EXPECT_EQ(formatText("[%s][%5s][%-5s][%.2s]", {"x", "ab", "cd", "long"}),
            "[x][   ab][cd   ][lo]");
  EXPECT_EQ(formatText("100%%", {}), "100%");
}

TEST(Format, MismatchedOrMissingArgumentsAreRefused) {
  EXPECT_THROW(formatText("%d", {1.5}), std::logic_error);
  EXPECT_THROW(formatText("%f", {1}), std::logic_error);
  EXPECT_THROW(formatText("%d %d", {1}), std::logic_error);
}

}  // namespace
}  // namespace heliotab::text
