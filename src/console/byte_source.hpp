// Where input bytes come from when they are not typed at a raw terminal: a file descriptor
// (a pipe, a file, a terminal in its own line mode) or, in tests, a text in memory.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace heliotab::console {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte 0..255, waiting for it if need be, or -1 at the end of input.
  virtual int next() = 0;
  // True when next() would not wait.
  virtual bool ready() { return true; }
};

class FdByteSource : public ByteSource {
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

class MemoryByteSource : public ByteSource {
 public:
  explicit MemoryByteSource(std::string bytes) : bytes(std::move(bytes)) {}
  int next() override;
  // How many bytes were taken so far.
  std::size_t consumed() const { return position; }

 private:
  std::string bytes;
  std::size_t position = 0;
};

}  // namespace heliotab::console
