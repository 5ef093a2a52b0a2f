// The one path by which bytes leave the program: a write-all loop that retries interrupted
// writes.
#pragma once

#include <string_view>

namespace heliotab::console {

// Writes every byte of `bytes` to `fd`; returns false when the descriptor refuses them.
bool writeAll(int fd, std::string_view bytes) noexcept;

}  // namespace heliotab::console
