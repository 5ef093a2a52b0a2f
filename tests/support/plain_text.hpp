// What clean plain text is, for checks of the plain display's output: no escape, no NUL, no
// control code but line feed and form feed (C1 controls included, which some terminals obey);
// valid UTF-8, or ASCII.
#pragma once

#include <string>
#include <string_view>

namespace heliotab::testing {

// Empty when `text` is clean; otherwise what is wrong and where.
std::string faultOfPlainText(std::string_view text, bool utf8);

}  // namespace heliotab::testing
