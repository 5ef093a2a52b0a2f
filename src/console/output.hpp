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

// Where a display's bytes go: a file descriptor here, a console of another platform through its
// own calls. The displays above it write the same bytes whatever receives them.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes every byte of `bytes`; returns false when they are refused, with errno saying why.
  virtual bool writeAll(std::string_view bytes) noexcept = 0;
};

// A file descriptor as a sink, through writeAll above.
class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd(fd) {}
  bool writeAll(std::string_view bytes) noexcept override;

 private:
  int fd;
};

// Standard output as a display writes to it. The first refused write ends the run: it is
// remembered, nothing more is sent, and a ProgramExit with kWriteErrorStatus unwinds to the
// entry point, which gives the terminal back before it reports the error.
class OutputChannel {
 public:
  // The bytes go to descriptor `fd`, or to `sink`, which must outlive the channel.
  explicit OutputChannel(int fd) : fdSink(fd), sink(&fdSink) {}
  explicit OutputChannel(ByteSink& sink) : fdSink(-1), sink(&sink) {}
  OutputChannel(const OutputChannel&) = delete;
  OutputChannel& operator=(const OutputChannel&) = delete;
  // Throws ProgramExit when the bytes are refused (or were refused before).
  void write(std::string_view bytes);
  // The same at the very end of a run, when nothing may be thrown: the error is only kept.
  void writeAtEnd(std::string_view bytes) noexcept;
  // The errno of the refused write, or 0.
  int error() const { return failure; }

 private:
  FdSink fdSink;
  ByteSink* sink;
  int failure = 0;
};

}  // namespace heliotab::console
