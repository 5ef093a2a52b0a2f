// Sleeping pauses.
#include "console/pacer.hpp"

#include <thread>

namespace heliotab::console {

void SleepPacer::pause(std::chrono::microseconds length) {
  std::this_thread::sleep_for(length);
}

}  // namespace heliotab::console
