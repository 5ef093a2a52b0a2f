// The display used when standard output is not a terminal: no escape sequences, no NUL bytes.
// The screen is written as text each time it is about to be cleared while it holds any
// character, and once when the run ends: each row without its trailing blanks, trailing empty
// rows dropped, every row followed by "\n", then a line holding only a form feed.
#pragma once

#include <string>

#include "console/display.hpp"
#include "console/output.hpp"

namespace heliotab::console {

// The screen as the plain display writes it.
std::string plainDump(const Screen& screen, bool utf8);

class PlainDisplay : public Display {
 public:
  PlainDisplay(int fd, bool utf8) : out(fd), utf8(utf8) {}
  void beforeClear(const Screen& screen) override;
  bool seesClearedScreens() const override { return true; }
  void finish(const Screen& screen) noexcept override;
  int writeError() const noexcept override { return out.error(); }

 private:
  OutputChannel out;
  bool utf8;
};

}  // namespace heliotab::console
