// The display for a terminal that cannot draw (TERM dumb or unset): no escape sequences, no
// cursor moves, only lines of text, as a printing terminal or an editor's shell buffer takes
// them. Before each wait for input it writes the rows that changed since the last wait, in
// order, and the rows below the last one written down to the cursor's row; the cursor's row is
// written up to the cursor and left open, so that the answer is typed after its prompt. While
// the cursor is hidden (the title's animation) nothing is written. Before a clear, and at the
// end, the rows not yet written are; after a clear the next wait writes from the top. When the
// screen scrolls, what was written moves up with it and is not written again.
//
// When the terminal echoes the typed line itself (its own line mode), the answer that the
// input echoed into the screen is already shown and is not written again, nor its line end,
// unless the line ended without one (the terminal's end-of-file key echoes nothing): then the
// line end is written, so that what follows starts a line of its own. When the answers come
// from elsewhere, the rest of the open row is written when the next wait comes.
#pragma once

#include <array>
#include <string>

#include "console/byte_source.hpp"
#include "console/display.hpp"
#include "console/output.hpp"

namespace heliotab::console {

class LineDisplay : public Display {
 public:
  // `typed`, where the terminal echoes, is where the typed bytes are read from: the line feeds
  // it has given are the line ends the terminal has shown. Without it every line is taken to
  // have shown its line end.
  LineDisplay(int fd, bool utf8, bool terminalEchoes, const ByteSource* typed = nullptr)
      : out(fd), utf8(utf8), terminalEchoes(terminalEchoes), typed(typed) {}
  void beforeClear(const Screen& screen) override;
  bool seesClearedScreens() const override { return true; }
  void present(const Screen& screen) override;
  void finish(const Screen& screen) noexcept override;
  int writeError() const noexcept override { return out.error(); }

 private:
  using Rows = std::array<std::string, kRows>;

  // Each row's text, trailing blanks trimmed.
  Rows rowsOf(const Screen& screen) const;
  // How many rows the screen scrolled up since the rows were written.
  int scrolledBy(const Rows& rows) const;
  // Moves what was written up with the screen's scroll.
  void followScroll(const Rows& rows, std::string& text);
  // True when the terminal has shown a line end since the open row was written.
  bool lineEndEchoed() const;
  // Ends the open row: the typed answer and its line end are on the terminal.
  void closeOpenRow(const Rows& rows, std::string& text);
  // Writes the rows through `lastRow`; the cursor's row is left open when `leaveOpen`.
  void writeRows(const Screen& screen, const Rows& rows, int lastRow, bool leaveOpen,
                 std::string& text);
  // Closes the open row and writes every row still unwritten, down to the last one with text.
  void writeRest(const Screen& screen, std::string& text);

  OutputChannel out;
  bool utf8;
  bool terminalEchoes;
  const ByteSource* typed;
  // Each row's trimmed text as last written.
  Rows shown{};
  // The row after the last one written: the terminal's line.
  int nextRow = 0;
  // The row left open after its prompt, and what of it was written.
  int openRow = -1;
  std::string openText;
  // The line ends typed when the open row was written.
  std::size_t lineEndsAtOpen = 0;
};

}  // namespace heliotab::console
