// The write-all loop and the ending by a refused write.
#include "console/output.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "console/program_exit.hpp"

namespace heliotab::console {

bool writeAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (n == 0) {
      // Nothing taken and no reason given: retrying would spin.
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void reportWriteError(int error, std::string_view program) noexcept {
  try {
    std::string line(program);
    line += ": write error: ";
    line += std::strerror(error);
    line += '\n';
    writeAll(STDERR_FILENO, line);
  } catch (...) {
    // Out of memory: the exit status still tells.
    writeAll(STDERR_FILENO, program);
    writeAll(STDERR_FILENO, ": write error\n");
  }
}

bool FdSink::writeAll(std::string_view bytes) noexcept {
  return console::writeAll(fd, bytes);
}

void OutputChannel::writeAtEnd(std::string_view bytes) noexcept {
  if (failure == 0 && !sink->writeAll(bytes)) {
    failure = errno != 0 ? errno : EIO;
  }
}

void OutputChannel::write(std::string_view bytes) {
  writeAtEnd(bytes);
  if (failure != 0) {
    throw ProgramExit{kWriteErrorStatus};
  }
}

}  // namespace heliotab::console
