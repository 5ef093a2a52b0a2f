// The standard streams of a Windows program in binary mode from before main runs: the C
// runtime opens them in text mode, which would write every line feed as a carriage return and a
// line feed, and read a Ctrl-Z in a pipe as its end. Linked into each program itself (not into
// the library, whose unreferenced objects the linker leaves out), so that even --help and
// --version write the same bytes as on Linux.
#include <fcntl.h>
#include <io.h>

#include <initializer_list>

namespace {

struct BinaryStreams {
  BinaryStreams() {
    for (const int stream : {0, 1, 2}) {
      _setmode(stream, _O_BINARY);
    }
  }
};

const BinaryStreams binaryStreams;

}  // namespace
