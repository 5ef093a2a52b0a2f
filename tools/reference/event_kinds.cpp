// Prints the event table for the reference tool (make_fixture.mjs): one line per kind with its
// key, the source of its level, the level and the way the sun crosses it, so that the reference
// searches exactly the kinds the program has.
#include <cstdio>

#include "almanac/event_kinds.hpp"

int main() {
  using namespace heliotab::almanac;
  constexpr const char* kSources[] = {"horizon", "elevation", "meridian"};
  constexpr const char* kCrossings[] = {"rising", "setting", "transit", "antitransit"};
  for (const EventKindRow& row : eventKinds()) {
    std::printf("%.*s\t%s\t%.4f\t%s\n", static_cast<int>(row.key.size()), row.key.data(),
                kSources[static_cast<int>(row.source)], row.elevation,
                kCrossings[static_cast<int>(row.crossing)]);
  }
  return 0;
}
