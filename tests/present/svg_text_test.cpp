// The numbers and escapes of the charts' SVG text.
#include "present/svg_text.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace heliotab::present {
namespace {

TEST(SvgText, NumbersHaveAtMostTwoDecimalsAndNoTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.5"}, {-3.0, "-3"},   {0.254, "0.25"},  {0.256, "0.26"},      {100.1, "100.1"},
      {-0.004, "0"},  {-0.5, "-0.5"}, {969.996, "970"}, {1234.07, "1234.07"}, {0.0, "0"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(svgNumber(value), text) << value;
  }
}

TEST(SvgText, TextsAreEscapedForElementsAndAttributes) {
  EXPECT_EQ(escapeXml("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
  EXPECT_EQ(attribute("aria-label", "Sun path <1>"), " aria-label=\"Sun path &lt;1&gt;\"");
}

}  // namespace
}  // namespace heliotab::present
