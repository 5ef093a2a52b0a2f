// The one path by which bytes leave the program: a write-all loop that retries interrupted
// writes, and the way a refused write ends the run.
#pragma once

#include <string_view>

namespace heliotab::console {

// The exit status of a run whose output was refused (EX_IOERR).
inline constexpr int kWriteErrorStatus = 74;

// Writes every byte of `bytes` to `fd`; returns false when the descriptor refuses them, with
// errno saying why.
bool writeAll(int fd, std::string_view bytes) noexcept;

// Writes "<program>: write error: <reason>" as one line on standard error.
void reportWriteError(int error, std::string_view program = "heliotab") noexcept;

// Standard output as a display writes to it. The first refused write ends the run: it is
// remembered, nothing more is sent, and a ProgramExit with kWriteErrorStatus unwinds to the
// entry point, which gives the terminal back before it reports the error.
class OutputChannel {
 public:
  explicit OutputChannel(int fd) : fd(fd) {}
  // Throws ProgramExit when the bytes are refused (or were refused before).
  void write(std::string_view bytes);
  // The same at the very end of a run, when nothing may be thrown: the error is only kept.
  void writeAtEnd(std::string_view bytes) noexcept;
  // The errno of the refused write, or 0.
  int error() const { return failure; }

 private:
  int fd;
  int failure = 0;
};

}  // namespace heliotab::console
