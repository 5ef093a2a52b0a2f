// Bench tool: the bytes HELIOTAB's frame writer sends for the title screen and for one full
// table page, side by side with what an optimizing terminal library sends for the same
// sequence of screens. The screens come from a run in memory; nothing is timed here.
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "console/byte_source.hpp"
#include "console/console.hpp"
#include "console/cp437.hpp"
#include "console/frame_writer.hpp"
#include "console/pacer.hpp"
#include "console/stream_input.hpp"
#include "control/run.hpp"
#include "input/clock.hpp"
#include "present/title_screen.hpp"

namespace {

using namespace heliotab;

// Keeps a copy of the screen at every point where the program would flush it.
class FrameRecorder : public console::Display {
 public:
  void present(const console::Screen& screen) override { frames.push_back(screen); }
  std::vector<console::Screen> frames;
};

std::size_t writerBytes(const std::vector<console::Screen>& frames, std::size_t from,
                        std::size_t to) {
  console::FrameWriter writer(true);
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < to; ++i) {
    const std::string out = writer.update(frames[i], {25, 80}, i == 0);
    if (i >= from) {
      bytes += out.size();
    }
  }
  return bytes;
}

// The terminal library's colour pair and attributes for a PC attribute.
attr_t cursesAttributes(std::uint8_t attr, short& pair) {
  static const short kAnsi[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  if (attr == console::kNormalAttribute) {
    pair = 0;
    return A_NORMAL;
  }
  pair = static_cast<short>(1 + (attr & 0x7F));
  init_pair(pair, kAnsi[attr & 7], kAnsi[(attr >> 4) & 7]);
  attr_t a = A_NORMAL;
  if (attr & 8) {
    a |= A_BOLD;
  }
  if (attr & 0x80) {
    a |= A_BLINK;
  }
  return a;
}

std::size_t cursesBytes(const std::vector<console::Screen>& frames, std::size_t from,
                        std::size_t to) {
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  SCREEN* terminal = newterm("xterm-256color", out, in);
  if (terminal == nullptr) {
    std::fprintf(stderr, "no terminal description for xterm-256color\n");
    return 0;
  }
  start_color();
  use_default_colors();
  long mark = 0;
  for (std::size_t i = 0; i < to; ++i) {
    const console::Screen& screen = frames[i];
    for (int r = 0; r < console::kRows; ++r) {
      for (int c = 0; c < console::kColumns; ++c) {
        if (r == console::kRows - 1 && c == console::kColumns - 1) {
          continue;  // the library cannot write the last cell without scrolling
        }
        const console::Cell cell = screen.cell(r, c);
        short pair = 0;
        const attr_t a = cursesAttributes(cell.attr, pair);
        std::mbstate_t state{};
        wchar_t wide[2] = {L' ', 0};
        const std::string_view glyph = console::utf8Glyph(cell.ch);
        std::mbrtowc(&wide[0], glyph.data(), glyph.size(), &state);
        cchar_t cc;
        setcchar(&cc, wide, a, pair, nullptr);
        mvadd_wch(r, c, &cc);
      }
    }
    curs_set(screen.cursorVisible() ? 1 : 0);
    move(screen.cursor().row, screen.cursor().column);
    refresh();
    std::fflush(out);
    const long now = std::ftell(out);
    if (i + 1 == from) {
      mark = now;
    }
  }
  const long total = std::ftell(out);
  endwin();
  delscreen(terminal);
  std::fclose(out);
  std::fclose(in);
  return static_cast<std::size_t>(total - mark);
}

void report(const char* what, const std::vector<console::Screen>& frames, std::size_t from,
            std::size_t to) {
  const std::size_t ours = writerBytes(frames, from, to);
  const std::size_t library = cursesBytes(frames, from, to);
  std::printf("| %s | %zu | %zu | %.2f |\n", what, ours, library,
              library == 0 ? 0.0 : static_cast<double>(ours) / static_cast<double>(library));
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "C.UTF-8");
  const input::FixedClock clock({8, 0, 0, 21, 6, 1987});

  // The title screen alone: every frame it flushes, from a blank terminal.
  FrameRecorder title;
  console::MemoryByteSource noBytes("");
  console::StreamInput noInput(noBytes);
  {
    console::Console console(title, noInput);
    console::NoPacer pacer;
    present::showTitleScreen(console, clock, pacer);
  }

  // A run with every item given: the first page, then a full second page after "y".
  FrameRecorder run;
  console::MemoryByteSource answers("y\nn\n");
  console::StreamInput input(answers);
  {
    console::Console console(run, input);
    console::NoPacer pacer;
    control::Run state(console, clock, pacer);
    control::executeRun(state, {"heliotab", "/d21", "/m6", "/y87", "/n40.0000", "/w75.0000"});
  }
  const std::size_t pages = run.frames.size();

  std::printf("| screens | HELIOTAB bytes | terminal library bytes | ratio |\n");
  std::printf("|---|---|---|---|\n");
  const std::string titleLabel =
      "whole title screen (" + std::to_string(title.frames.size()) + " frames)";
  report(titleLabel.c_str(), title.frames, 0, title.frames.size());
  report("one full table page (page 1 to page 2)", run.frames, pages - 1, pages);
  return 0;
}
