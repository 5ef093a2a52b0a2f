// The console the program writes to and reads from: the screen model, shown by a display and
// fed by an input. Every wait (a key, a line, a pause) first presents the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/display.hpp"
#include "console/input.hpp"
#include "console/screen.hpp"
#include "text/format.hpp"

namespace heliotab::console {

class Console {
 public:
  Console(Display& display, Input& input) : display(display), input(input) {}

  void clearScreen();
  void setCursor(int row, int column) { model.setCursor(row, column); }
  void putChar(std::uint8_t code) { model.putChar(code); }
  void writeAttrText(std::string_view text, std::uint8_t attr) { model.writeAttrText(text, attr); }
  // A text as it stands, or a printf-style format with its arguments.
  void writeText(std::string_view text) { model.writeText(text); }
  template <class... Args>
  void writeText(std::string_view format, const Args&... args) {
    model.writeText(text::formatText(format, {text::FormatArg(args)...}));
  }
  std::uint8_t charAtCursor() const { return model.charAtCursor(); }
  void hideCursor() { model.hideCursor(); }
  void showCursor() { model.showCursor(); }

  // A key typed already, or kNone. The screen is not presented for it: the wait that follows
  // a kNone presents it, so that it goes out once.
  Key pollKey();
  // Presents the screen, then waits for a key (see Input::waitKey).
  Key waitKey();
  int readLine(LineStore& store);
  // Shows the screen as it stands (before a pause).
  void flush() { display.present(model); }
  // The run is over.
  void finish() noexcept { display.finish(model); }

  const Screen& screen() const { return model; }
  // Whether a screen that is cleared before the next wait is seen (see Display).
  bool seesClearedScreens() const { return display.seesClearedScreens(); }

 private:
  Screen model;
  Display& display;
  Input& input;
};

}  // namespace heliotab::console
