"""Drives the built program on a pseudo-terminal and reads it back through a terminal emulator.

The program runs under a small keeper (this file run with --keep) that stands in for a shell:
it records `stty -g` of the terminal, starts the program as the terminal's foreground job,
waits for it, takes the terminal back and records `stty -g` again and how the program ended.
The clock is fixed with libfaketime and TZ; every wait polls the emulator's screen until a
condition holds or a timeout passes.
"""

import glob
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77

try:
    import pexpect
    import pyte
except ImportError as missing:  # pragma: no cover - depends on the machine
    print(f"SKIP: python module missing: {missing.name}")
    sys.exit(SKIP)

FAKE_DATE = "1987-06-21 14:00:00"
WAIT_SECONDS = 20


def fake_clock_library():
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    return found[0] if found else None


def program_environment():
    """The environment of every run: a UTF-8 locale, UTC and a clock that starts at FAKE_DATE
    (as `faketime` sets it, without the process that `faketime` puts in between)."""
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "LC_ALL": "C.UTF-8",
        "TZ": "UTC",
        "TERM": "xterm",
        # A sanitizer build must tolerate the clock library loaded ahead of its runtime.
        "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                               "verify_asan_link_order=0"])),
    }
    library = fake_clock_library()
    if library:
        env.update(LD_PRELOAD=library, FAKETIME="@" + FAKE_DATE,
                   FAKETIME_DONT_FAKE_MONOTONIC="1")
    return env


def skip_without_pty():
    try:
        master, slave = os.openpty()
    except OSError as error:
        print(f"SKIP: no pseudo-terminal can be made: {error}")
        sys.exit(SKIP)
    os.close(master)
    os.close(slave)
    if not fake_clock_library():
        print("NOTE: libfaketime not found (Debian package faketime); the clock is not fixed")


def plain_screens(binary, words, typed):
    """The screens the plain back end writes for the same input: a list of lists of rows."""
    result = subprocess.run([binary, *words], input=typed, capture_output=True,
                            env=program_environment(), timeout=60, check=False)
    text = result.stdout.decode("utf-8")
    screens = [block.split("\n")[:-1] for block in text.split("\f\n")[:-1]]
    return screens, result.returncode


def stty_of(tty):
    return subprocess.run(["stty", "-g", "-F", tty], capture_output=True, text=True,
                          check=False).stdout.strip()


class BlinkingScreen(pyte.Screen):
    """pyte's screen, which keeps no blink attribute, with a record of the cells written while
    SGR 5 was in force."""

    def __init__(self, columns, lines):
        super().__init__(columns, lines)
        self.blinking = False
        self.blink = set()

    def select_graphic_rendition(self, *attrs, **kwargs):
        for attr in attrs or (0,):
            if attr == 0 or attr == 25:
                self.blinking = False
            elif attr == 5:
                self.blinking = True
        super().select_graphic_rendition(*attrs, **kwargs)

    def draw(self, data):
        for char in data:
            cell = (self.cursor.y, self.cursor.x)
            super().draw(char)
            if self.blinking:
                self.blink.add(cell)
            else:
                self.blink.discard(cell)

    def erase_in_display(self, how=0, *args, **kwargs):
        if how == 2:
            self.blink.clear()
        super().erase_in_display(how, *args, **kwargs)

    def blinks(self, row, column):
        return (row, column) in self.blink


class Run:
    """One run of the program on a pseudo-terminal of rows x columns."""

    def __init__(self, binary, words=(), rows=25, columns=80, env=None, stdin=None):
        """`env` changes the program's environment (a value of None removes the variable);
        `stdin` gives its standard input instead of the terminal: ("pipe", bytes) writes the
        bytes into a pipe and closes it, ("file", path) opens a file."""
        self.rows, self.columns = rows, columns
        # Every byte the program sent, as the terminal's master side read it.
        self.received = bytearray()
        self.screen = BlinkingScreen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.folder = tempfile.mkdtemp(prefix="heliotab-pty-")
        self.result_file = os.path.join(self.folder, "result.json")
        self.start_file = os.path.join(self.folder, "start.json")
        program_env = program_environment()
        for name, value in (env or {}).items():
            if value is None:
                program_env.pop(name, None)
            else:
                program_env[name] = value
        env = dict(os.environ)
        env["HELIOTAB_PROGRAM_ENV"] = json.dumps(program_env)
        if stdin is not None:
            kind, data = stdin
            env["HELIOTAB_PROGRAM_STDIN"] = json.dumps(
                [kind, data.decode("latin-1") if isinstance(data, bytes) else data])
        self.child = pexpect.spawn(sys.executable,
                                   [os.path.abspath(__file__), "--keep", self.folder, "--",
                                    binary, *words],
                                   dimensions=(rows, columns), env=env)
        self.start = self._wait_for_file(self.start_file)
        self.pid = self.start["pid"]
        self.ended = False

    @staticmethod
    def _wait_for_file(path):
        deadline = time.monotonic() + WAIT_SECONDS
        while time.monotonic() < deadline:
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    return json.load(f)
            time.sleep(0.01)
        raise AssertionError(f"the keeper never wrote {path}")

    # Reading the terminal.
    def pump(self, timeout=0.05):
        """Feeds whatever the program wrote within `timeout` into the emulator."""
        if self.ended:
            return
        try:
            data = self.child.read_nonblocking(65536, timeout=timeout)
            self.received += data
            self.stream.feed(data)
        except pexpect.TIMEOUT:
            pass
        except pexpect.EOF:
            self.ended = True

    def lines(self):
        return [line.rstrip(" ") for line in self.screen.display]

    def line(self, row):
        return self.lines()[row]

    def cursor(self):
        return self.screen.cursor.y, self.screen.cursor.x

    def cursor_visible(self):
        return not self.screen.cursor.hidden

    def dump(self):
        rows = "\n".join(f"{r:2}|{text}" for r, text in enumerate(self.lines()))
        return f"{rows}\ncursor {self.cursor()} visible {self.cursor_visible()}"

    def wait_for(self, condition, what, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            if condition():
                return
            if time.monotonic() > deadline or self.ended:
                if condition():
                    return
                raise AssertionError(f"timed out waiting for {what}; screen:\n{self.dump()}")

    def wait_for_text(self, row, text, timeout=WAIT_SECONDS):
        self.wait_for(lambda: text in self.line(row), f"{text!r} on row {row}", timeout)

    def wait_for_prompt(self, row, prompt):
        """Until the prompt stands on `row` with the visible cursor just after it."""
        self.wait_for(lambda: self.line(row).endswith(prompt.rstrip(" "))
                      and self.cursor() == (row, len(prompt)) and self.cursor_visible(),
                      f"the prompt {prompt!r} on row {row}")

    # Typing and signals.
    def type(self, data):
        self.child.send(data.encode("utf-8") if isinstance(data, str) else data)

    def signal(self, number):
        os.kill(self.pid, number)

    def resize(self, rows, columns):
        self.rows, self.columns = rows, columns
        self.screen.resize(rows, columns)
        self.child.setwinsize(rows, columns)

    def keeper_takes_terminal(self):
        """The keeper makes itself the terminal's foreground job, as a shell does when the
        program stops; the program is then in the background."""
        self.child.kill(signal.SIGUSR1)
        self.wait_for(lambda: os.tcgetpgrp(self.child.child_fd) != self.pid,
                      "the keeper in the foreground")

    def keeper_gives_terminal(self):
        """The keeper brings the program back to the foreground and continues it (`fg`)."""
        self.child.kill(signal.SIGUSR2)

    def stopped(self):
        with open(f"/proc/{self.pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "T"

    # The end.
    def finish(self):
        """Waits for the program and its keeper to end; returns the keeper's record."""
        deadline = time.monotonic() + WAIT_SECONDS
        while not self.ended:
            self.pump()
            if time.monotonic() > deadline:
                raise AssertionError(f"the program did not end; screen:\n{self.dump()}")
        self.child.close()
        with open(self.result_file, encoding="utf-8") as f:
            result = json.load(f)
        shutil.rmtree(self.folder, ignore_errors=True)
        return result


# Watching a wait from outside.
POLL_CALLS = {7: 2, 271: 2}  # poll(fds, n, timeout) and ppoll(fds, n, timespec*, mask)


def blocked_without_timeout(pid):
    """True while the process sleeps in poll() or ppoll() with no timeout at all."""
    try:
        with open(f"/proc/{pid}/syscall", encoding="ascii") as f:
            fields = f.read().split()
    except OSError:
        return False
    if not fields or not fields[0].isdigit() or int(fields[0]) not in POLL_CALLS:
        return False
    timeout = int(fields[1 + POLL_CALLS[int(fields[0])]], 16)
    # poll's int timeout -1, or ppoll's null timespec.
    return timeout == 0xffffffff if int(fields[0]) == 7 else timeout == 0


def voluntary_switches(pid):
    """How often the process has gone to sleep so far: each wake-up from a wait adds one."""
    with open(f"/proc/{pid}/status", encoding="ascii") as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError("no voluntary_ctxt_switches in /proc status")


def keep(folder, command):
    """Stands in for a shell: runs the program as the terminal's foreground job."""
    env = json.loads(os.environ.pop("HELIOTAB_PROGRAM_ENV"))
    tty = os.ttyname(0)
    before = stty_of(tty)

    def foreground():
        # A fatal signal must not leave core files behind in the build tree.
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        os.setpgid(0, 0)
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        # By name: standard input may already be a pipe or a file here.
        terminal = os.open(tty, os.O_RDWR)
        os.tcsetpgrp(terminal, os.getpgrp())
        os.close(terminal)
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)

    stdin = None
    piped = None
    if "HELIOTAB_PROGRAM_STDIN" in os.environ:
        kind, data = json.loads(os.environ.pop("HELIOTAB_PROGRAM_STDIN"))
        if kind == "pipe":
            stdin, piped = subprocess.PIPE, data.encode("latin-1")
        else:
            stdin = open(data, "rb")  # pylint: disable=consider-using-with
    child = subprocess.Popen(command, env=env, preexec_fn=foreground, stdin=stdin)

    def to_keeper(_signum, _frame):
        os.tcsetpgrp(0, os.getpgrp())

    def to_program(_signum, _frame):
        os.tcsetpgrp(0, child.pid)
        os.killpg(child.pid, signal.SIGCONT)

    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    signal.signal(signal.SIGUSR1, to_keeper)
    signal.signal(signal.SIGUSR2, to_program)
    if piped is not None:
        child.stdin.write(piped)
        child.stdin.close()
    with open(os.path.join(folder, "start.json.tmp"), "w", encoding="utf-8") as f:
        json.dump({"pid": child.pid, "tty": tty, "stty": before}, f)
    os.rename(os.path.join(folder, "start.json.tmp"), os.path.join(folder, "start.json"))
    status = child.wait()
    os.tcsetpgrp(0, os.getpgrp())
    after = stty_of(tty)
    result = {"before": before, "after": after,
              "exit": status if status >= 0 else None,
              "signal": -status if status < 0 else None}
    with open(os.path.join(folder, "result.json"), "w", encoding="utf-8") as f:
        json.dump(result, f)


if __name__ == "__main__" and len(sys.argv) > 3 and sys.argv[1] == "--keep":
    keep(sys.argv[2], sys.argv[sys.argv.index("--") + 1:])
