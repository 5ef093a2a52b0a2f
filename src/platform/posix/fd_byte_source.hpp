// Input bytes from a file descriptor: a pipe, a file, or a terminal in its own line mode.
#pragma once

#include <array>
#include <cstddef>

#include "console/byte_source.hpp"

namespace heliotab::posix {

class FdByteSource : public console::ByteSource {
 public:
  explicit FdByteSource(int fd) : fd(fd) {}
  int next() override;
  bool ready() override;

 private:
  int fd;
  std::array<unsigned char, 4096> buffer{};
  std::size_t begin = 0;
  std::size_t end = 0;
  bool ended = false;
};

}  // namespace heliotab::posix
