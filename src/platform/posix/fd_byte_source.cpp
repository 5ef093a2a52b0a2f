// Reading bytes from a descriptor, retrying interrupted reads.
#include "platform/posix/fd_byte_source.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace heliotab::posix {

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
  return begin == end ? -1 : counted(buffer[begin++]);
}

bool FdByteSource::ready() {
  if (begin != end || ended) {
    return true;
  }
  pollfd waiting{fd, POLLIN, 0};
  return ::poll(&waiting, 1, 0) > 0;
}

}  // namespace heliotab::posix
