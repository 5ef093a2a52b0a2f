// The console's waits and its clear, which the display may want to see coming.
#include "console/console.hpp"

namespace heliotab::console {

void Console::clearScreen() {
  display.beforeClear(model);
  model.clearScreen();
}

Key Console::pollKey() {
  return input.pollKey(model);
}

Key Console::waitKey() {
  display.present(model);
  return input.waitKey(model);
}

int Console::readLine(LineStore& store) {
  display.present(model);
  return input.readLine(model, store);
}

}  // namespace heliotab::console
