// Where input bytes come from when they are not typed at a raw terminal: a platform's pipe, file
// or terminal in its own line mode, or, in tests, a text in memory.
#pragma once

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
  // How many line feeds next() has given so far: a terminal that echoes what is typed has shown
  // that many line ends.
  std::size_t lineEndsTaken() const { return lineEnds; }

 protected:
  // The byte that next() gives, counted on the way out.
  int counted(int byte) {
    lineEnds += byte == '\n' ? 1 : 0;
    return byte;
  }

 private:
  std::size_t lineEnds = 0;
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
