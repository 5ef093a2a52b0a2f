// How a failing test shows a key: its kind and its code.
#pragma once

#include <ostream>

#include "console/key.hpp"

namespace heliotab::console {

inline void PrintTo(const Key& key, std::ostream* out) {
  static constexpr const char* kKinds[] = {"none", "end", "special", "control", "text"};
  *out << kKinds[static_cast<int>(key.kind)];
  if (key.kind == Key::Kind::kControl || key.kind == Key::Kind::kText) {
    *out << ' ' << static_cast<int>(key.code) << (key.glyph ? " glyph" : "");
  }
}

}  // namespace heliotab::console
