// The characters that every scan of an input line treats alike: blanks and decimal digits.
#pragma once

namespace heliotab::input {

// Blanks are the space and the tab; line ends never reach a scanned line.
inline bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace heliotab::input
