// Reading bytes from a descriptor (retrying interrupted reads) or from memory.
#include "console/byte_source.hpp"

#include <cerrno>

#ifndef _WIN32
#include <poll.h>
#include <unistd.h>
#endif

namespace heliotab::console {

#ifndef _WIN32
// Descriptors are POSIX's; a Windows build reads its standard input through handles.
int FdByteSource::next() {
  while (begin == end && !ended) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n > 0) {
      begin = 0;
      end = static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      ended = true;
    }
  }
  return begin == end ? -1 : buffer[begin++];
}

bool FdByteSource::ready() {
  if (begin != end || ended) {
    return true;
  }
  pollfd waiting{fd, POLLIN, 0};
  return ::poll(&waiting, 1, 0) > 0;
}
#endif

int MemoryByteSource::next() {
  return position < bytes.size() ? static_cast<unsigned char>(bytes[position++]) : -1;
}

}  // namespace heliotab::console
