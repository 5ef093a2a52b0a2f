// Bench tool: draws a sequence of screens with ncurses on a pseudo-terminal of 80x25, one
// refresh() a screen, and prints the bytes the terminal received for each of them.
//
// usage: screen_bytes FRAMES
//
// FRAMES holds screens recorded from a run of heliotab (bench/measure.py writes it):
//   frame ROW COLUMN VISIBLE EXIT
//   25 lines of 80 characters (UTF-8)
//   25 lines of 80 cells of three characters each: foreground, background ('-' for the
//   default, else a hex digit 0-f) and a hex digit of flags (1 bold, 2 blink, 4 reverse,
//   8 underline)
// A frame with EXIT 1 is the last one: endwin() follows it, and its bytes are counted with it.
// The output is the byte count of the library's start (before any screen), then one line a
// frame: its byte count.
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// Written to the terminal after each screen to mark where the library's bytes for it end; it
// never occurs in what the library sends.
constexpr std::string_view kMark = "\x01\x02\x03<end of screen>\x03\x02\x01";

struct Frame {
  int row = 0;
  int column = 0;
  bool visible = true;
  bool exit = false;
  std::array<std::array<wchar_t, kColumns>, kRows> glyphs{};
  std::array<std::string, kRows> attributes;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

std::optional<std::vector<Frame>> readFrames(const char* path) {
  std::ifstream in(path);
  if (!in) {
    return std::nullopt;
  }
  std::vector<Frame> frames;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) {
      continue;
    }
    std::istringstream head(line);
    std::string word;
    Frame frame;
    int visible = 0;
    int exit = 0;
    if (!(head >> word >> frame.row >> frame.column >> visible >> exit) || word != "frame") {
      return std::nullopt;
    }
    frame.visible = visible != 0;
    frame.exit = exit != 0;
    for (int r = 0; r < kRows; ++r) {
      if (!std::getline(in, line)) {
        return std::nullopt;
      }
      std::mbstate_t state{};
      const char* text = line.c_str();
      std::size_t left = line.size();
      for (int c = 0; c < kColumns; ++c) {
        wchar_t wide = L' ';
        const std::size_t used = left == 0 ? 0 : std::mbrtowc(&wide, text, left, &state);
        if (used == 0 || used > left) {
          return std::nullopt;
        }
        frame.glyphs[r][c] = wide;
        text += used;
        left -= used;
      }
    }
    for (int r = 0; r < kRows; ++r) {
      if (!std::getline(in, frame.attributes[r]) || frame.attributes[r].size() != 3 * kColumns) {
        return std::nullopt;
      }
    }
    frames.push_back(frame);
  }
  return frames;
}

// The colour pair for a foreground and background (-1 the terminal's default), made once.
short pairFor(std::map<std::pair<int, int>, short>& pairs, int foreground, int background) {
  if (foreground < 0 && background < 0) {
    return 0;
  }
  const auto key = std::make_pair(foreground, background);
  const auto found = pairs.find(key);
  if (found != pairs.end()) {
    return found->second;
  }
  const auto pair = static_cast<short>(pairs.size() + 1);
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs.emplace(key, pair);
  return pair;
}

void draw(const Frame& frame, std::map<std::pair<int, int>, short>& pairs) {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const char* cell = frame.attributes[r].c_str() + 3 * c;
      const int flags = hexDigit(cell[2]);
      attr_t a = A_NORMAL;
      if (flags & 1) {
        a |= A_BOLD;
      }
      if (flags & 2) {
        a |= A_BLINK;
      }
      if (flags & 4) {
        a |= A_REVERSE;
      }
      if (flags & 8) {
        a |= A_UNDERLINE;
      }
      const short pair = pairFor(pairs, hexDigit(cell[0]), hexDigit(cell[1]));
      const wchar_t wide[2] = {frame.glyphs[r][c], 0};
      cchar_t cc;
      setcchar(&cc, wide, a, pair, nullptr);
      // The bottom right cell is stored even where writing it reports that the cursor could
      // not move on.
      mvadd_wch(r, c, &cc);
    }
  }
  curs_set(frame.visible ? 1 : 0);
  move(frame.row, frame.column);
}

// Reads the terminal's side until the mark; returns the bytes before it, or -1.
long drain(int master) {
  std::string got;
  char buffer[65536];
  while (got.size() < kMark.size() ||
         got.compare(got.size() - kMark.size(), kMark.size(), kMark) != 0) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 10000) != 1) {
      return -1;
    }
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) {
      return -1;
    }
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return static_cast<long>(got.size() - kMark.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_bytes FRAMES\n");
    return 2;
  }
  std::setlocale(LC_ALL, "C.UTF-8");
  const auto frames = readFrames(argv[1]);
  if (!frames || frames->empty()) {
    std::fprintf(stderr, "screen_bytes: %s: not a list of screens\n", argv[1]);
    return 2;
  }
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("screen_bytes: pseudo-terminal");
    return 2;
  }
  const winsize size{kRows, kColumns, 0, 0};
  ioctl(master, TIOCSWINSZ, &size);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  if (slave < 0) {
    std::perror("screen_bytes: pseudo-terminal");
    return 2;
  }
  std::FILE* out = fdopen(slave, "w");
  std::FILE* in = fdopen(dup(slave), "r");
  const char* term = std::getenv("TERM");
  SCREEN* screen = newterm(term != nullptr ? term : "xterm-256color", out, in);
  if (screen == nullptr) {
    std::fprintf(stderr, "screen_bytes: no terminal description\n");
    return 2;
  }
  // The program stays on the terminal's main screen; so does the replay when it ends.
  exit_ca_mode = nullptr;
  start_color();
  use_default_colors();
  std::map<std::pair<int, int>, short> pairs;
  const auto mark = [&] {
    std::fflush(out);
    const ssize_t n = write(slave, kMark.data(), kMark.size());
    return n == static_cast<ssize_t>(kMark.size()) ? drain(master) : -1L;
  };
  // The bytes of starting up are not counted: the first screen is drawn before the counting
  // starts, as the first screen of the program's run is.
  const long start = mark();
  if (start < 0) {
    return 2;
  }
  std::printf("%ld\n", start);
  for (const Frame& frame : *frames) {
    draw(frame, pairs);
    refresh();
    if (frame.exit) {
      endwin();
    }
    const long bytes = mark();
    if (bytes < 0) {
      std::fprintf(stderr, "screen_bytes: the terminal did not answer\n");
      return 2;
    }
    std::printf("%ld\n", bytes);
    if (frame.exit) {
      break;
    }
  }
  delscreen(screen);
  return 0;
}
