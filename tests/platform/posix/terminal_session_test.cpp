// The terminal session on a pseudo-terminal of its own: the modes it sets, the bytes it sends,
// and that giving the terminal back leaves it as it was, once.
#include "platform/posix/terminal_session.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/terminal_replay.hpp"

namespace heliotab::posix {
namespace {

using namespace console;

// A pseudo-terminal: the session gets the slave, the test reads what it sent from the master.
struct PseudoTerminal {
  PseudoTerminal(int rows, int columns) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
      return;
    }
    slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ::ioctl(master, TIOCSWINSZ, &size);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~PseudoTerminal() {
    if (slave >= 0) {
      ::close(slave);
    }
    if (master >= 0) {
      ::close(master);
    }
  }
  bool usable() const { return master >= 0 && slave >= 0; }
  std::string sent() const {
    std::string bytes;
    char buffer[512];
    pollfd fd{master, POLLIN, 0};
    while (::poll(&fd, 1, 20) > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) {
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  termios modes() const {
    termios t{};
    ::tcgetattr(slave, &t);
    return t;
  }
  int master = -1;
  int slave = -1;
};

bool sameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

TEST(TerminalSession, TakesRawModesAndGivesEverythingBackOnce) {
  for (const auto& size : {TerminalSize{25, 80}, TerminalSize{24, 80}, TerminalSize{40, 120}}) {
    PseudoTerminal pty(size.rows, size.columns);
    if (!pty.usable()) {
      GTEST_SKIP() << "no pseudo-terminal can be made here";
    }
    const termios before = pty.modes();
    ASSERT_TRUE((before.c_lflag & ECHO) != 0);
    TerminalSession session(pty.slave, pty.slave);
    ASSERT_TRUE(session.start());

    const termios raw = pty.modes();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
    EXPECT_EQ(raw.c_oflag & OPOST, 0u);
    EXPECT_EQ(raw.c_cc[VMIN], 0);
    EXPECT_EQ(raw.c_cc[VTIME], 0);
    TerminalSize measured;
    session.refresh(measured);
    EXPECT_EQ(measured, size);

    testing::ReplayTerminal terminal(size.rows, size.columns);
    terminal.feed(pty.sent());
    EXPECT_FALSE(terminal.autowrap());
    EXPECT_EQ(terminal.cursorShape(), 4) << "the underline cursor";

    // Another session cannot take the terminal while this one holds it.
    TerminalSession second(pty.slave, pty.slave);
    EXPECT_FALSE(second.start());

    // The display says where the shell goes on: below a report on row 0, nothing scrolls. The
    // last row it said counts.
    session.leaveAt(5);
    session.leaveAt(2);
    TerminalSession::restore();
    EXPECT_TRUE(sameModes(pty.modes(), before)) << size.rows << " rows";
    terminal.feed(pty.sent());
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_TRUE(terminal.autowrap());
    EXPECT_EQ(terminal.cursorShape(), 0) << "the terminal's own cursor";
    EXPECT_EQ(terminal.cursorRow(), 2);
    EXPECT_EQ(terminal.cursorColumn(), 0);
    EXPECT_EQ(terminal.scrolls(), 0);
    EXPECT_EQ(terminal.errors().size(), 0u);

    TerminalSession::restore();
    session.release();
    EXPECT_EQ(pty.sent(), "") << "given back only once";
  }
}

// In the terminal's own line mode only the line ends change: a carriage return stays one and
// ends a line, echoed as it is; editing, echo and signals stay the terminal's. Nothing is sent.
TEST(TerminalSession, InLineModeOnlyTheLineEndsChangeAndAreGivenBack) {
  PseudoTerminal pty(25, 80);
  if (!pty.usable()) {
    GTEST_SKIP() << "no pseudo-terminal can be made here";
  }
  const termios before = pty.modes();
  TerminalSession session(pty.slave, pty.slave, kConservativeTerminal, false, Reading::kLineMode);
  ASSERT_TRUE(session.start());
  const termios lines = pty.modes();
  EXPECT_EQ(lines.c_iflag & ICRNL, 0u);
  EXPECT_EQ(lines.c_lflag & ECHOCTL, 0u);
  EXPECT_EQ(lines.c_cc[VEOL], '\r');
  EXPECT_EQ(lines.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_EQ(lines.c_oflag, before.c_oflag);
  session.release();
  EXPECT_TRUE(sameModes(pty.modes(), before));
  EXPECT_EQ(pty.modes().c_cc[VEOL], before.c_cc[VEOL]);
  EXPECT_EQ(pty.sent(), "") << "no byte sent to a terminal that cannot draw";
}

// Given back mid-run (a signal, a break, a write error) or after the last frame, which sets the
// stops back itself, the terminal has its stops at every eighth column.
TEST(TerminalSession, TheTabStopsTheFramesSetAreGivenBackAtEveryEighthColumn) {
  for (const bool afterLastFrame : {false, true}) {
    for (const auto& size : {TerminalSize{25, 80}, TerminalSize{20, 40}}) {
      const std::string where = std::to_string(size.columns) + " columns" +
                                (afterLastFrame ? " after the last frame" : " mid-run");
      PseudoTerminal pty(size.rows, size.columns);
      if (!pty.usable()) {
        GTEST_SKIP() << "no pseudo-terminal can be made here";
      }
      testing::ReplayTerminal terminal(size.rows, size.columns);
      const std::vector<int> ownStops = terminal.tabStops();
      TerminalSession session(pty.slave, pty.slave, TerminalCapabilities{}, true);
      ASSERT_TRUE(session.start());
      FrameWriter writer(true, true, WriterLevers{.tabStops = true});
      Screen screen;
      screen.writeText("  19:00    14:00        13:58      60.1        245.3");
      std::string frame = writer.update(screen, size, true);
      ASSERT_EQ(::write(pty.slave, frame.data(), frame.size()), ssize_t(frame.size()));
      terminal.feed(pty.sent());
      EXPECT_NE(terminal.tabStops(), ownStops) << where;

      if (afterLastFrame) {
        screen.writeText("\n Thanks");
        frame = writer.finalUpdate(screen, size, false);
        ASSERT_EQ(::write(pty.slave, frame.data(), frame.size()), ssize_t(frame.size()));
        session.tabStopsGivenBack();
      }
      session.leaveAt(writer.leaveRow());
      TerminalSession::restore();
      terminal.feed(pty.sent());
      EXPECT_EQ(terminal.tabStops(), ownStops) << where;
      EXPECT_EQ(terminal.cursorRow(), afterLastFrame ? 2 : 1)
          << where << ": the shell's line below the text";
      EXPECT_EQ(terminal.cursorColumn(), 0) << where;
      EXPECT_EQ(terminal.errors().size(), 0u) << where;
    }
  }
}

TEST(TerminalSession, TheModesAndTheCursorShapeAreSetOnlyWhereTheTerminalHasThem) {
  TerminalCapabilities xterm;
  const std::string_view ownShape = "\x1b[2 q";
  std::copy(ownShape.begin(), ownShape.end(), xterm.shapeLeaveBytes.begin());
  xterm.shapeLeaveLength = ownShape.size();
  TerminalCapabilities tmux;
  tmux.autowrapSwitch = false;
  tmux.cursorShape = false;
  const struct {
    const char* name;
    TerminalCapabilities terminal;
    int shapeAfter;
  } cases[] = {{"every mode", TerminalCapabilities{}, 0},
               {"its own shape given back", xterm, 2},
               {"neither autowrap nor the shape", tmux, 0},
               {"the conservative set", kConservativeTerminal, 0}};
  for (const auto& c : cases) {
    PseudoTerminal pty(25, 80);
    if (!pty.usable()) {
      GTEST_SKIP() << "no pseudo-terminal can be made here";
    }
    TerminalSession session(pty.slave, pty.slave, c.terminal);
    ASSERT_TRUE(session.start());
    testing::ReplayTerminal terminal(25, 80);
    terminal.feed(pty.sent());
    EXPECT_EQ(terminal.autowrap(), !c.terminal.autowrapSwitch) << c.name;
    EXPECT_EQ(terminal.cursorShape(), c.terminal.cursorShape ? 4 : 0) << c.name;
    session.release();
    terminal.feed(pty.sent());
    EXPECT_TRUE(terminal.autowrap()) << c.name;
    EXPECT_TRUE(terminal.cursorVisible()) << c.name;
    EXPECT_EQ(terminal.cursorShape(), c.shapeAfter) << c.name;
    EXPECT_EQ(terminal.shapeRequests(), c.terminal.cursorShape ? 2 : 0) << c.name;
  }
}

TEST(TerminalSession, AFreshLinePastTheBottomIsMadeByOneLineFeed) {
  const struct {
    int leaveRow;
    int expectedRow;
    int scrolls;
  } cases[] = {{-1, 7, 0}, {0, 0, 0}, {24, 24, 0}, {25, 24, 1}};
  for (const auto& c : cases) {
    PseudoTerminal pty(25, 80);
    if (!pty.usable()) {
      GTEST_SKIP() << "no pseudo-terminal can be made here";
    }
    TerminalSession session(pty.slave, pty.slave);
    ASSERT_TRUE(session.start());
    testing::ReplayTerminal terminal(25, 80);
    // Where the shell left the cursor; nothing drawn yet leaves it there.
    terminal.feed("\x1b[8;5H");
    session.leaveAt(c.leaveRow);
    session.release();
    terminal.feed(pty.sent());
    EXPECT_EQ(terminal.cursorRow(), c.expectedRow) << "leave row " << c.leaveRow;
    EXPECT_EQ(terminal.cursorColumn(), c.leaveRow < 0 ? 4 : 0) << "leave row " << c.leaveRow;
    EXPECT_EQ(terminal.scrolls(), c.scrolls) << "leave row " << c.leaveRow;
  }
}

TEST(TerminalSession, ResizeAndContinueAskForARepaint) {
  PseudoTerminal pty(25, 80);
  if (!pty.usable()) {
    GTEST_SKIP() << "no pseudo-terminal can be made here";
  }
  TerminalSession session(pty.slave, pty.slave);
  ASSERT_TRUE(session.start());
  TerminalSize size;
  EXPECT_FALSE(session.refresh(size));

  winsize smaller{};
  smaller.ws_row = 24;
  smaller.ws_col = 80;
  ::ioctl(pty.master, TIOCSWINSZ, &smaller);
  ::raise(SIGWINCH);
  pollfd wake{session.wakeFd(), POLLIN, 0};
  EXPECT_EQ(::poll(&wake, 1, 1000), 1) << "the wait for a key is woken";
  EXPECT_TRUE(session.refresh(size));
  EXPECT_EQ(size, (TerminalSize{24, 80}));
  EXPECT_EQ(::poll(&wake, 1, 0), 0) << "the wake-up is taken with the repaint";
  EXPECT_FALSE(session.refresh(size)) << "one repaint per resize";

  // A return from a stop: the modes may have been changed meanwhile and are taken again.
  const termios raw = pty.modes();
  TerminalSession::restore();
  ::raise(SIGCONT);
  EXPECT_TRUE(session.refresh(size));
  EXPECT_TRUE(sameModes(pty.modes(), raw));
}

TEST(TerminalSession, InputFromElsewhereTakesOnlyTheOutputProcessing) {
  PseudoTerminal pty(25, 80);
  if (!pty.usable()) {
    GTEST_SKIP() << "no pseudo-terminal can be made here";
  }
  const termios before = pty.modes();
  ASSERT_TRUE((before.c_oflag & OPOST) != 0);
  TerminalSession session(-1, pty.slave);
  ASSERT_TRUE(session.start());
  // A line feed must go straight down; the line mode, echo and signals stay the terminal's.
  termios drawing = before;
  drawing.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  EXPECT_TRUE(sameModes(pty.modes(), drawing));
  testing::ReplayTerminal terminal(25, 80);
  terminal.feed(pty.sent());
  EXPECT_FALSE(terminal.autowrap());
  session.release();
  terminal.feed(pty.sent());
  EXPECT_TRUE(terminal.autowrap());
  EXPECT_TRUE(terminal.cursorVisible());
  EXPECT_TRUE(sameModes(pty.modes(), before));
}

TEST(TerminalSession, KeysFromOneTerminalScreenOnAnother) {
  PseudoTerminal keys(25, 80);
  PseudoTerminal screen(25, 80);
  if (!keys.usable() || !screen.usable()) {
    GTEST_SKIP() << "no pseudo-terminal can be made here";
  }
  const termios keysBefore = keys.modes();
  const termios screenBefore = screen.modes();
  TerminalSession session(keys.slave, screen.slave);
  ASSERT_TRUE(session.start());
  EXPECT_EQ(keys.modes().c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(screen.modes().c_oflag & OPOST, 0u);
  EXPECT_EQ(screen.modes().c_lflag, screenBefore.c_lflag) << "the screen's line mode stays";
  session.release();
  EXPECT_TRUE(sameModes(keys.modes(), keysBefore));
  EXPECT_TRUE(sameModes(screen.modes(), screenBefore));
}

TEST(TerminalSession, NoTerminalNoSession) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  TerminalSession session(fds[0], fds[1]);
  EXPECT_FALSE(session.start());
  ::close(fds[0]);
  ::close(fds[1]);
}

}  // namespace
}  // namespace heliotab::posix
