// Input bytes from a Windows handle: a pipe, a file, or a console left in its own line mode
// (which echoes what is typed and gives a line once Enter is pressed).
#pragma once

#include <array>
#include <cstddef>

#include "console/byte_source.hpp"
#include "platform/windows/console_session.hpp"

namespace heliotab::windows {

class HandleByteSource : public console::ByteSource {
 public:
  explicit HandleByteSource(HANDLE handle) : handle(handle) {}
  int next() override;
  // True when a read would not wait: bytes are buffered, the input has ended, a pipe holds
  // bytes or is closed, a file is read, or a console has a line (Enter has been pressed).
  bool ready() override;

 private:
  HANDLE handle;
  std::array<unsigned char, 4096> buffer{};
  std::size_t begin = 0;
  std::size_t end = 0;
  bool ended = false;
};

}  // namespace heliotab::windows
