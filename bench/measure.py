#!/usr/bin/python3
"""Bench: figures of speed and cost for a built heliotab, written as a Markdown report.

Usage: measure.py HELIOTAB SCREEN_BYTES OUTPUT.md [HELIOTAB_TABLE]
       measure.py --terminal HELIOTAB SCREEN_BYTES
       measure.py --instructions HELIOTAB [CALLGRIND_FOLDER]
       measure.py --table-loop HELIOTAB_TABLE YEAR_ROWS
       measure.py --places HELIOTAB_TABLE

The fair floor (bench/fair_floor.c) is taken from beside SCREEN_BYTES. --terminal prints only
the terminal's figures: latency, instructions per page turn and bytes; --instructions only the
instructions per page turn, keeping callgrind's files in CALLGRIND_FOLDER when it is given.

Everything is measured from outside, on pseudo-terminals of 80x25 (or with pipes for the plain
mode): the program is a black box that is given keys and whose bytes are read back. Nothing is
judged. Exits non-zero only when a figure could not be measured.
"""
import glob
import math
import multiprocessing
import os
import random
import re
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time
import fcntl

import pyte

ROWS, COLUMNS = 25, 80
TERM = "xterm-256color"
# A reaction has ended when this long has passed without a byte; the wait is not counted.
QUIET = 0.04
# The title has ended when this long has passed without a byte (its pauses are shorter:
# the longest is about 1 s).
TITLE_QUIET = 1.5
WAIT_SECONDS = 30.0
SWITCHES = ["/d21", "/m6", "/y87", "/n40.0000", "/w75.0000"]
# Every run gives one first page: at least 400 samples of each reaction.
LATENCY_RUNS = 400
LATENCY_BATCH = 50
PAGE_TURNS_PER_RUN = 3
# In the latency runs the screen is checked after each quiet spell, so a shorter one will do.
LATENCY_QUIET = 0.01
BYTE_RUNS = 40

DAY = "Please enter the day(#) of the Month"
MONTH = "Please enter the month(#) of the Year"
YEAR = "Please enter the LAST TWO digits of the Year"
LATITUDE = "Enter your Latitude( Ex: DD.MMSS + = North, - = South)"
LONGITUDE = "Enter your Longitude( Ex: DDD.MMSS +(West) or -(East) )"
CONTINUE = "Did you wish to continue(Y or N)?"
PROMPTS = (DAY, MONTH, YEAR, LATITUDE, LONGITUDE, CONTINUE)

PAGE_TURN = "page turn"
FIRST_PAGE = "answer → first page"
ECHO = "prompt / answer (echo)"
FAREWELL = "farewell (with the exit)"
HELP_PAGE = "help page"
ASKED_AGAIN = "continue asked again"
HELP_BACK = "help → questions"
KINDS = (PAGE_TURN, FIRST_PAGE, ECHO, FAREWELL, HELP_PAGE, ASKED_AGAIN, HELP_BACK)


class CouldNotMeasure(Exception):
    pass


def faketime_library():
    found = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
    return found[0] if found else None


def environment(clock=None):
    """The program's environment; with `clock`, the system clock starts there (libfaketime
    loaded directly, so that the process measured is the program itself)."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": TERM, "LC_ALL": "C.UTF-8",
           "TZ": "UTC"}
    if clock is not None:
        library = faketime_library()
        if library is None:
            raise CouldNotMeasure("libfaketime not found (Debian package faketime)")
        env.update(LD_PRELOAD=library, FAKETIME="@" + clock, FAKETIME_DONT_FAKE_MONOTONIC="1")
    return env


def take_terminal():
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class Pty:
    """The program on a pseudo-terminal of its own. Every read is kept with the time it
    returned: `chunks` is a list of (perf_counter seconds, bytes)."""

    def __init__(self, argv, env, keep_slave=False, pass_fds=()):
        self.master, slave = os.openpty()
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        self.process = subprocess.Popen(argv, stdin=slave, stdout=slave, stderr=slave, env=env,
                                        start_new_session=True, preexec_fn=take_terminal,
                                        pass_fds=pass_fds)
        # The slave side is kept open only where the bench writes through it itself (the
        # floor); then the end of the program is not seen as an end of file.
        self.slave = slave if keep_slave else None
        if not keep_slave:
            os.close(slave)
        self.chunks = []
        self.ended = False

    @property
    def pid(self):
        return self.process.pid

    def read_once(self, timeout):
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:
            data = b""
        now = time.perf_counter()
        if not data:
            self.ended = True
            return False
        self.chunks.append((now, data))
        return True

    def read_quiet(self, quiet=QUIET, timeout=20.0):
        """Reads until `quiet` seconds pass without a byte, or the output ends."""
        deadline = time.monotonic() + timeout
        while not self.ended and self.read_once(quiet):
            if time.monotonic() > deadline:
                raise CouldNotMeasure("the program never went quiet")

    def write(self, data):
        sent = time.perf_counter()
        os.write(self.master, data)
        return sent

    def output(self, start=0, end=None):
        return b"".join(data for _, data in self.chunks[start:end])

    def finish(self, timeout=10.0):
        """Reads to the end of the output and waits for the program; returns its status."""
        deadline = time.monotonic() + timeout
        while not self.ended and time.monotonic() < deadline:
            if self.slave is not None and self.process.poll() is not None:
                self.read_quiet()
                break
            self.read_once(0.05)
        try:
            status = self.process.wait(timeout=max(0.1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.close()
        return status

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        self.close()

    def close(self):
        for fd in (self.master, self.slave):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
        self.master = self.slave = None


def read_all_quiet(terminals, quiet):
    """Reads all of `terminals` at once until each has been quiet for `quiet` seconds."""
    last = {id(t): time.monotonic() for t in terminals}
    waiting = list(terminals)
    while waiting:
        ready, _, _ = select.select([t.master for t in waiting], [], [], quiet / 4)
        now = time.monotonic()
        for t in waiting:
            if t.master in ready and t.read_once(0):
                last[id(t)] = now
        waiting = [t for t in waiting if not t.ended and now - last[id(t)] < quiet]


# Screens, rebuilt from the bytes after the fact.

class Model(pyte.Screen):
    """pyte's screen, keeping two things it does not: blink, kept in the cells' `italics`
    field, and a bright foreground (SGR 90-97), kept in `strikethrough`, with `bold` for SGR 1
    alone. The program uses neither italics nor strike-through."""

    def __init__(self):
        super().__init__(COLUMNS, ROWS)
        self.flags = {"bold": False, "blink": False, "bright": False}

    def select_graphic_rendition(self, *attrs, **kwargs):
        super().select_graphic_rendition(*attrs, **kwargs)
        for attr in attrs or (0,):
            if attr == 0:
                self.flags = {"bold": False, "blink": False, "bright": False}
            elif attr == 1:
                self.flags["bold"] = True
            elif attr == 22:
                self.flags["bold"] = False
            elif attr == 5:
                self.flags["blink"] = True
            elif attr == 25:
                self.flags["blink"] = False
            elif 90 <= attr <= 97:
                self.flags["bright"] = True
            elif 30 <= attr <= 39:
                self.flags["bright"] = False
        self.cursor.attrs = self.cursor.attrs._replace(
            bold=self.flags["bold"], italics=self.flags["blink"],
            strikethrough=self.flags["bright"])


COLOUR_NAMES = {"black": 0, "red": 1, "green": 2, "brown": 3, "blue": 4, "magenta": 5,
                "cyan": 6, "white": 7}


def colour_digit(name, bright=False):
    if name in COLOUR_NAMES:
        return "%x" % (COLOUR_NAMES[name] + (8 if bright else 0))
    return "-"


def snapshot(model, exit=False):
    """The screen as screen_bytes reads it."""
    text, attributes = [], []
    for row in range(ROWS):
        line = model.buffer[row]
        glyphs, cells = [], []
        for column in range(COLUMNS):
            char = line[column]
            glyphs.append(char.data if len(char.data) == 1 else " ")
            flags = (1 if char.bold else 0) | (2 if char.italics else 0) | \
                    (4 if char.reverse else 0) | (8 if char.underscore else 0)
            cells.append(colour_digit(char.fg, char.strikethrough) + colour_digit(char.bg)
                         + "%x" % flags)
        text.append("".join(glyphs))
        attributes.append("".join(cells))
    head = "frame %d %d %d %d" % (model.cursor.y, model.cursor.x,
                                  0 if model.cursor.hidden else 1, 1 if exit else 0)
    return "\n".join([head] + text + attributes) + "\n"


# Whole runs for the bytes.

def make_scripts(count):
    """Varied whole runs: dates, places, clocks, answers typed key by key or several on a line,
    answers out of range, empty answers at the continue question, help pages, polar days.
    Each is (clock, words, actions); an action is (bytes written at once, kind of change)."""
    rng = random.Random(1987)
    scripts = []
    for number in range(count):
        clock = "19%02d-%02d-%02d %02d:%02d:00" % (rng.randint(81, 99), rng.randint(1, 12),
                                                  rng.randint(1, 28), rng.randint(0, 23),
                                                  rng.choice((0, 15, 30, 45)))
        day, month, year = rng.randint(1, 28), rng.randint(1, 12), rng.randint(81, 99)
        polar = number % 9 == 4
        latitude = "%.4f" % ((72.0 if month in (5, 6, 7, 11, 12, 1) else 89.0)
                             if polar else rng.uniform(-60, 60))
        longitude = "%.4f" % rng.uniform(-179, 179)
        words, actions = [], []

        def answer(text):
            if number % 4 == 1 and len(text) > 1:
                actions.append((text.encode(), ECHO))  # pasted at once
            else:
                actions.extend((key.encode(), ECHO) for key in text)

        if number % 8 == 5:
            words.append("/?")
            actions.append((b"x", HELP_PAGE))
            actions.append((b"c", HELP_BACK))
        if number % 5 == 3:
            words += ["/d%d" % day, "/m%d" % month, "/y%d" % year]
            items = [latitude, longitude]
        elif number % 7 == 2:
            answer("%d %d %d" % (day, month, year))
            actions.append((b"\r", ECHO))
            items = [latitude, longitude]
        else:
            items = [str(day), str(month), str(year), latitude, longitude]
        if number % 6 == 1:
            answer("45" if len(items) == 5 else "95")  # out of range, asked again
            actions.append((b"\r", ECHO))
        for item in items[:-1]:
            answer(item)
            actions.append((b"\r", ECHO))
        answer(items[-1])
        if polar:
            actions.append((b"\r", FAREWELL))
        else:
            actions.append((b"\r", FIRST_PAGE))
            for _ in range(rng.randint(0, 8)):
                if rng.random() < 0.15:
                    actions.append((b"\r", ASKED_AGAIN))
                actions.append((b"y", ECHO))
                actions.append((b"\r", PAGE_TURN))
            actions.append((b"n", ECHO))
            actions.append((b"\r", FAREWELL))
        scripts.append((clock, words, actions))
    return scripts


def split_bursts(chunks, gap=0.002):
    """Indexes where the title's writes part: a new frame after a pause of `gap` seconds."""
    ends = []
    for index in range(1, len(chunks)):
        if chunks[index][0] - chunks[index - 1][0] > gap:
            ends.append(index)
    ends.append(len(chunks))
    return ends


def byte_run(job):
    """One whole run; returns the frames as screen_bytes reads them, with the program's bytes
    and the kind of each change."""
    heliotab, (clock, words, actions) = job
    term = Pty([heliotab] + words, environment(clock))
    try:
        term.read_quiet(TITLE_QUIET)
        title_end = len(term.chunks)
        marks = []
        for data, kind in actions:
            if term.ended:
                raise CouldNotMeasure("a run ended before its script")
            term.write(data)
            term.read_quiet()
            marks.append((len(term.chunks), kind))
        status = term.finish()
    except BaseException:
        term.kill()
        raise
    marks[-1] = (len(term.chunks), marks[-1][1])
    model = Model()
    stream = pyte.ByteStream(model)
    frames = [snapshot(model)]  # the blank terminal the run starts on
    changes = []  # (kind, program's bytes)
    start = 0
    for end in split_bursts(term.chunks[:title_end]):
        stream.feed(term.output(start, end))
        frames.append(snapshot(model))
        changes.append(("title", len(term.output(start, end))))
        start = end
    for index, (end, kind) in enumerate(marks):
        stream.feed(term.output(start, end))
        frames.append(snapshot(model, exit=index == len(marks) - 1))
        changes.append((kind, len(term.output(start, end))))
        start = end
    title_length = term.chunks[title_end - 1][0] - term.chunks[0][0]
    return frames, changes, status, title_length


def replay(screen_bytes, frames):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".frames",
                                     delete=False) as f:
        f.write("".join(frames))
    try:
        done = subprocess.run([screen_bytes, f.name], capture_output=True, text=True,
                              env=dict(os.environ, TERM=TERM, LC_ALL="C.UTF-8"), timeout=120)
    finally:
        os.remove(f.name)
    if done.returncode != 0:
        raise CouldNotMeasure("screen_bytes: " + done.stderr.strip())
    return [int(line) for line in done.stdout.split()]


# Waits: CPU, wake-ups, memory.

def task_figures(pid):
    """CPU nanoseconds, times scheduled in, voluntary switches, summed over the threads."""
    cpu = slices = voluntary = 0
    for task in glob.glob(f"/proc/{pid}/task/*"):
        with open(f"{task}/schedstat") as f:
            run, _, count = (int(x) for x in f.read().split())
        cpu += run
        slices += count
        with open(f"{task}/status") as f:
            voluntary += int(re.search(r"voluntary_ctxt_switches:\s+(\d+)", f.read()).group(1))
    return cpu, slices, voluntary


def memory_figures(pid):
    with open(f"/proc/{pid}/status") as f:
        status = f.read()
    peak = int(re.search(r"VmHWM:\s+(\d+) kB", status).group(1))
    with open(f"/proc/{pid}/smaps_rollup") as f:
        rollup = f.read()
    private = sum(int(re.search(rf"{field}:\s+(\d+) kB", rollup).group(1))
                  for field in ("Private_Clean", "Private_Dirty"))
    return peak, private


def wait_cost(heliotab, words, keys, results, name):
    """Brings a run to a wait, then watches it for WAIT_SECONDS."""
    term = Pty([heliotab] + words, environment())
    try:
        term.read_quiet(TITLE_QUIET)
        for key in keys:
            term.write(key)
            term.read_quiet()
        before = len(term.output())
        cpu0, slices0, voluntary0 = task_figures(term.pid)
        start = time.monotonic()
        while time.monotonic() - start < WAIT_SECONDS and not term.ended:
            term.read_once(WAIT_SECONDS - (time.monotonic() - start))
        elapsed = time.monotonic() - start
        cpu1, slices1, voluntary1 = task_figures(term.pid)
        peak, private = memory_figures(term.pid)
        results[name] = {
            "seconds": elapsed, "cpu": 100.0 * (cpu1 - cpu0) / 1e9 / elapsed,
            "slices": (slices1 - slices0) / elapsed,
            "voluntary": (voluntary1 - voluntary0) / elapsed,
            "written": len(term.output()) - before, "peak": peak, "private": private,
            "ended": term.ended,
        }
    except Exception as error:  # reported as not measured
        results[name] = {"error": str(error)}
    finally:
        term.kill()


# Latency.

def screen_of(data):
    model = Model()
    pyte.ByteStream(model).feed(data)
    return model


def at_prompt(model, answer=""):
    """The cursor visible just after a known prompt (and `answer`) on its row."""
    line = model.display[model.cursor.y].rstrip()
    return (not model.cursor.hidden and model.cursor.x == len(line) + (0 if answer else 1)
            and any(line.endswith(p + (" " + answer if answer else "")) for p in PROMPTS))


class Watched:
    """A run's screen kept up to date from its reads, fed only the bytes not yet seen."""

    def __init__(self, term):
        self.term = term
        self.model = Model()
        self.stream = pyte.ByteStream(self.model)
        self.seen = 0

    def screen(self):
        self.stream.feed(self.term.output(self.seen))
        self.seen = len(self.term.chunks)
        return self.model


def timed(watched, data, expect, quiet=QUIET):
    """Writes `data` and reads the reaction; returns (seconds to its last byte, its bytes).
    The reaction is read until a quiet spell; the screen is checked afterwards and, if it is
    not yet as expected, reading goes on."""
    term = watched.term
    first = len(term.chunks)
    sent = term.write(data)
    for _ in range(200):
        term.read_quiet(quiet)
        if expect(watched.screen()):
            break
    else:
        raise CouldNotMeasure("the screen never showed the expected reaction")
    if len(term.chunks) == first:
        raise CouldNotMeasure("no reaction")
    return term.chunks[-1][0] - sent, term.output(first)


def floor(term, data):
    """One write of `data` through the same pseudo-terminal, from its program side, to the
    arrival of its last byte."""
    first = len(term.chunks)
    sent = time.perf_counter()
    os.write(term.slave, data)
    while len(term.output(first)) < len(data):
        if not term.read_once(5.0):
            raise CouldNotMeasure("the floor's bytes did not arrive")
    last = term.chunks[-1][0]
    del term.chunks[first:]
    return last - sent


def process_state(pid):
    with open(f"/proc/{pid}/stat") as f:
        return f.read().rsplit(")", 1)[1].split()[0]


def wait_asleep(pid, timeout=5.0):
    """Waits until the process sleeps (in its poll for the key), as the program does when its
    key is written."""
    deadline = time.monotonic() + timeout
    while process_state(pid) != "S":
        if time.monotonic() > deadline:
            raise CouldNotMeasure("the fair floor never waited for its key")


def pin(pid, cpu):
    subprocess.run(["taskset", "-pc", str(cpu), str(pid)], stdout=subprocess.DEVNULL,
                   check=True)


class FairFloor:
    """bench/fair_floor.c on a pseudo-terminal of its own, set up as the program's: it reads
    the same key bytes and answers with one write() of the bytes the program sent for them."""

    def __init__(self, program, cpu):
        orders_read, self.orders = os.pipe()
        self.acks, acks_write = os.pipe()
        try:
            self.term = Pty(["taskset", "-c", str(cpu), program, str(orders_read),
                             str(acks_write)], environment(), pass_fds=(orders_read, acks_write))
        finally:
            os.close(orders_read)
            os.close(acks_write)

    def time(self, key, reply):
        header = struct.pack("=II", len(key), len(reply))
        os.write(self.orders, header + key + reply)
        if os.read(self.acks, 1) != b"\0":
            raise CouldNotMeasure("the fair floor ended")
        wait_asleep(self.term.pid)
        term = self.term
        first = len(term.chunks)
        sent = term.write(key)
        while len(term.output(first)) < len(reply):
            if not term.read_once(5.0):
                raise CouldNotMeasure("the fair floor's bytes did not arrive")
        if term.output(first) != reply:
            raise CouldNotMeasure("the fair floor sent other bytes")
        last = term.chunks[-1][0]
        del term.chunks[first:]
        return last - sent

    def close(self):
        os.close(self.orders)
        os.close(self.acks)
        status = self.term.finish()
        if status != 0:
            raise CouldNotMeasure(f"the fair floor ended with status {status}")


def measuring_cpu():
    """The CPU the measured processes are pinned to: the last one this bench may use."""
    return max(os.sched_getaffinity(0))


def latency(heliotab, fair_floor):
    """Runs started LATENCY_BATCH at a time; once their titles are over, each in turn is pinned
    to the measuring CPU and answers the latitude (the date comes as switches), the longitude
    and PAGE_TURNS_PER_RUN continue questions. Each reaction is timed beside the fair floor
    answering the same key with the same bytes, and beside one write of those bytes."""
    clock = "1987-06-21 08:00:00"
    cpu = measuring_cpu()
    samples = {name: ([], [], []) for name in ("answer", "first", "echo", "page")}
    fair = FairFloor(fair_floor, cpu)

    def sample(watched, name, key, expect):
        seconds, data = timed(watched, key, expect, LATENCY_QUIET)
        ours, one_write, fair_seconds = samples[name]
        ours.append(seconds)
        one_write.append(floor(watched.term, data))
        fair_seconds.append(fair.time(key, data))

    try:
        for batch in range(0, LATENCY_RUNS, LATENCY_BATCH):
            count = min(LATENCY_BATCH, LATENCY_RUNS - batch)
            terms = [Pty([heliotab, "/d21", "/m6", "/y87"], environment(clock), keep_slave=True)
                     for _ in range(count)]
            try:
                read_all_quiet(terms, TITLE_QUIET)
                for term in terms:
                    pin(term.pid, cpu)
                    watched = Watched(term)
                    for item in ("40", "75"):
                        for typed in range(1, len(item) + 1):
                            timed(watched, item[typed - 1].encode(),
                                  lambda m, answer=item[:typed]: at_prompt(m, answer),
                                  LATENCY_QUIET)
                        sample(watched, "first" if item == "75" else "answer", b"\r", at_prompt)
                    for _ in range(PAGE_TURNS_PER_RUN):
                        sample(watched, "echo", b"y", lambda m: at_prompt(m, "y"))
                        sample(watched, "page", b"\r", at_prompt)
                    term.write(b"n\r")
                    term.finish()
            finally:
                for term in terms:
                    if term.master is not None:
                        term.kill()
    finally:
        fair.close()
    return samples


# Instructions.

INSTRUCTION_TURNS = 12


def instructions_per_turn(heliotab, keep=None):
    """The instructions the program runs for each of INSTRUCTION_TURNS page turns, counted by
    callgrind: its counters are zeroed after the key before Enter and dumped once the next
    page is whole. With `keep`, callgrind's files (turn.1 .. turn.N) are left in that folder,
    for callgrind_annotate. None when valgrind is not installed."""
    if shutil.which("valgrind") is None or shutil.which("callgrind_control") is None:
        return None
    with tempfile.TemporaryDirectory() as scratch:
        folder = keep if keep is not None else scratch
        argv = ["valgrind", "--tool=callgrind", "--compress-strings=no",
                f"--callgrind-out-file={folder}/turn", heliotab] + SWITCHES
        term = Pty(argv, environment("1987-06-21 08:00:00"))
        watched = Watched(term)

        def control(option):
            subprocess.run(["callgrind_control", option, str(term.pid)], capture_output=True,
                           check=True)

        try:
            for _ in range(200):
                term.read_quiet(0.3)
                if at_prompt(watched.screen()):
                    break
            for _ in range(INSTRUCTION_TURNS):
                timed(watched, b"y", lambda m: at_prompt(m, "y"), 0.3)
                control("--zero")
                timed(watched, b"\r", at_prompt, 0.3)
                control("--dump")
            term.write(b"n\r")
            term.finish(60)
        except BaseException:
            term.kill()
            raise
        counts = []
        for part in range(1, INSTRUCTION_TURNS + 1):
            with open(f"{folder}/turn.{part}") as f:
                counts.append(next(int(line.split()[1]) for line in f
                                   if line.startswith(("summary:", "totals:"))))
    return counts


def instruction_lines(counts):
    lines = ["## Instructions per page turn\n"]
    if counts is None:
        return lines + ["Not measured: valgrind is not installed.", ""]
    median = statistics.median(counts)
    lines += [
        f"{len(counts)} page turns of one run (`{' '.join(SWITCHES)}`, clock at 8:00), each "
        "counted by callgrind from the Enter to the next page; every third turn crosses a "
        "night.\n",
        "| figure | result |",
        "|---|---|",
        f"| median | {median:,.0f} |",
        f"| largest | {max(counts):,} ({max(counts) / median:.2f}× the median) |",
        f"| each turn | {', '.join(f'{c:,}' for c in counts)} |",
        "",
    ]
    return lines


# The title.

def title_runs(heliotab, count=12):
    terms = [Pty([heliotab], environment()) for _ in range(count)]
    try:
        read_all_quiet(terms, TITLE_QUIET)
        lengths = []
        for term in terms:
            model = screen_of(term.output())
            if not at_prompt(model):
                raise CouldNotMeasure("a title did not end at the first question")
            lengths.append(term.chunks[-1][0] - term.chunks[0][0])
    finally:
        for term in terms:
            term.kill()
    return lengths


# The title's pauses as it is written: 370 clock passes of 5 ms, three faces of 58 ms and 71 steps
# of the sun of 23 ms. The program waits them out inside its polls of the keyboard, so the bench
# cannot read them from outside.
INTENDED_TITLE = 370 * 0.005 + 3 * 0.058 + 71 * 0.023


# Plain mode and the table program.

def repeat(command, stdin_data, runs, env):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, input=stdin_data, stdout=subprocess.DEVNULL, env=env,
                              check=False)
        times.append(time.perf_counter() - start)
        if done.returncode != 0:
            raise CouldNotMeasure(f"{command[0]} ended with status {done.returncode}")
    return times


# The table command beside the bench's plain C loop (year_rows.c), which computes and writes
# the same rows of the 1987 sun.

TABLE_PLACE = ["--date", "1987-01-01", "--lat", "40", "--lon", "-75", "--days", "365"]
LOOP_RUNS = 40


def table_command(table):
    """The table command for the year, in the 1987 model's tsv, whose rows are the loop's."""
    return [table, "--model", "1987"] + TABLE_PLACE + ["--format", "tsv"]


def loop_command(loop):
    return [loop, "1987-01-01", "40", "-75", "365"]


def cpu_seconds(command, env):
    """One run's user plus system time, from the operating system's accounting of the child."""
    with open(os.devnull, "wb") as sink:
        pid = os.posix_spawn(command[0], command, env,
                             file_actions=[(os.POSIX_SPAWN_DUP2, sink.fileno(), 1)])
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise CouldNotMeasure(f"{command[0]} ended with status {status}")
    return usage.ru_utime + usage.ru_stime


def table_beside_loop(table, loop, env):
    """Checks that the two write the same bytes, then times them in turn, A B A B, after a
    warm-up of each. Gives the Markdown lines of the section."""
    ours_command, loop_cmd = table_command(table), loop_command(loop)
    ours = subprocess.run(ours_command, capture_output=True, env=env, check=False)
    theirs = subprocess.run(loop_cmd, capture_output=True, env=env, check=False)
    if ours.returncode != 0 or theirs.returncode != 0:
        raise CouldNotMeasure("the table command or the C loop failed")
    if ours.stdout != theirs.stdout:
        raise CouldNotMeasure("the C loop's bytes differ from the table command's")
    rows = ours.stdout.count(b"\n") - 1
    cpu_seconds(ours_command, env)
    cpu_seconds(loop_cmd, env)
    a, b = [], []
    for _ in range(LOOP_RUNS):
        a.append(cpu_seconds(ours_command, env))
        b.append(cpu_seconds(loop_cmd, env))
    pairs = [x / y for x, y in zip(a, b) if y > 0]
    lines = [
        "## The table command beside a plain C loop\n",
        f"`{' '.join(['heliotab-table'] + ours_command[1:])}` ({rows} rows, "
        f"{len(ours.stdout):,} bytes) beside `bench/year_rows.c`, which computes the same rows "
        "with the same formulas and writes the same bytes (checked before timing), its digits "
        f"written by hand. CPU time (user + system) of each process, {LOOP_RUNS} runs of each "
        "in turn.\n",
        "| figure | result |",
        "|---|---|",
        f"| heliotab-table | {median_p90(a, 1000, 1, ' ms')} |",
        f"| plain C loop | {median_p90(b, 1000, 1, ' ms')} |",
        f"| ratio, run by run | {median_p90(pairs, 1, 2, '×')} |",
        f"| ratio of the medians | {statistics.median(a) / statistics.median(b):.2f}× |",
    ]
    return lines


# The gazetteer of --place: its file's size, and a lookup's time as the run's wall time beyond
# that of the same run given its coordinates. Each pair is timed in turn, A B A B, so that the
# machine's drift falls on both.

PLACE_RUNS = 41
PLACE_QUERIES = ["London", "Portland, ME, US", "Sao Paulo", "Springfield", "München",
                 "Reykjavik, IS"]


def wall_seconds(command, env):
    started = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=env)
    seconds = time.perf_counter() - started
    return seconds, result.returncode


def places_figures(table, env):
    """The Markdown lines of the gazetteer's section."""
    data = os.path.join(os.path.dirname(os.path.abspath(table)), "places.dat")
    if not os.path.exists(data):
        raise CouldNotMeasure(f"no places.dat beside {table}")
    env = dict(env, TZ="UTC", XDG_CONFIG_HOME=tempfile.mkdtemp(prefix="bench-config-"))
    lines = ["## Places by name", "",
             f"The gazetteer `places.dat`: {os.path.getsize(data):,} bytes "
             f"({os.path.getsize(data) / 2**20:.2f} MiB).", "",
             f"A lookup: the wall time of `--place NAME` beyond that of the same run given the "
             f"coordinates, both with `--tz UTC --events`, median and 90th percentile of "
             f"{PLACE_RUNS} pairs.", "",
             "| query | lookup, ms (median) | p90 | the whole run, ms |", "|---|---|---|---|"]
    common = ["--tz", "UTC", "--events", "--date", "2026-07-04"]
    for query in PLACE_QUERIES:
        listed = subprocess.run([table, "--places", query], capture_output=True, text=True,
                                env=env)
        first = listed.stdout.splitlines()[1].split("\t") if listed.returncode == 0 else None
        if first is None:
            raise CouldNotMeasure(f"--places {query}: status {listed.returncode}")
        by_name = [table, "--place", query, *common]
        by_coordinates = [table, "--lat", first[3], "--lon", first[4], *common]
        extra, whole = [], []
        for _ in range(PLACE_RUNS):
            named, status = wall_seconds(by_name, env)
            plain, _ = wall_seconds(by_coordinates, env)
            if status != 0:
                raise CouldNotMeasure(f"--place {query}: status {status}")
            extra.append(named - plain)
            whole.append(named)
        extra.sort()
        lines.append(f"| `{query}` | {statistics.median(extra) * 1e3:.2f} | "
                     f"{extra[int(0.9 * (len(extra) - 1))] * 1e3:.2f} | "
                     f"{statistics.median(whole) * 1e3:.2f} |")
    missed = sorted(wall_seconds([table, "--place", "Lndon", *common], env)[0]
                    for _ in range(9))
    lines += ["", f"A name not found (`--place Lndon`, which looks through every name for the "
              f"nearest spellings): {statistics.median(missed) * 1e3:.1f} ms for the whole run."]
    return lines


# The report.

def median_p90(values, scale=1.0, digits=3, unit=""):
    ordered = sorted(v * scale for v in values)
    p90 = statistics.quantiles(ordered, n=10, method="inclusive")[8]
    return f"median {statistics.median(ordered):.{digits}f}{unit}, p90 {p90:.{digits}f}{unit}"


def machine():
    model = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    with open("/proc/loadavg") as f:
        load = " ".join(f.read().split()[:3])
    return model, os.cpu_count(), os.uname().release, load


def source_state():
    """The commit the measured tree was at, where it is a git work tree."""
    here = os.path.dirname(os.path.abspath(__file__))
    done = subprocess.run(["git", "-C", here, "describe", "--always", "--dirty"],
                          capture_output=True, text=True, check=False)
    if done.returncode != 0 or not done.stdout.strip():
        return "built from a tree outside git"
    return f"built from commit {done.stdout.strip()}"


def byte_totals(runs, screen_bytes):
    """The bytes of each kind of change, beside the ncurses replay of the same screens."""
    totals = {kind: [0, 0, 0] for kind in KINDS + ("title",)}
    statuses = []
    above = 0
    largest = 0.0
    for frames, changes, status, _ in runs:
        statuses.append(status)
        library = replay(screen_bytes, frames)
        # library[0] is its start, library[1] the blank first screen; the title's row counts
        # both, as the program's title counts its own start.
        totals["title"][2] += library[0] + library[1]
        for (kind, ours), theirs in zip(changes, library[2:]):
            totals[kind][0] += 1
            totals[kind][1] += ours
            totals[kind][2] += theirs
            if kind == "title":
                continue
            above += 1 if ours > theirs else 0
            if theirs:
                largest = max(largest, ours / theirs)
    return {"totals": totals, "statuses": statuses, "above": above, "largest": largest}


def bytes_lines(figures, run_count):
    totals, statuses = figures["totals"], figures["statuses"]
    changes_count = sum(totals[kind][0] for kind in KINDS)
    lines = []
    w = lines.append
    w("## Bytes sent to the terminal, beside ncurses drawing the same screens\n")
    w(f"{run_count} whole runs (exit statuses: "
      f"{', '.join(f'{s}: {statuses.count(s)}' for s in sorted(set(statuses)))}), "
      f"{changes_count} screen changes after the title; ncurses draws each screen with one "
      "`refresh()`.\n")
    w("| kind of change | count | HELIOTAB | ncurses | ratio |")
    w("|---|---|---|---|---|")
    all_ours = all_theirs = 0
    for kind in KINDS:
        count, ours, theirs = totals[kind]
        all_ours += ours
        all_theirs += theirs
        ratio = f"{ours / theirs:.2f}" if theirs else "–"
        w(f"| {kind} | {count} | {ours:,} | {theirs:,} | {ratio} |")
    w(f"| all | {changes_count} | {all_ours:,} | {all_theirs:,} | "
      f"{all_ours / all_theirs:.2f} |")
    count, ours, theirs = totals["title"]
    w(f"| title, from the start to the first wait (frames) | {count} | {ours:,} | "
      f"{theirs:,} | {ours / theirs:.2f} |")
    w("")
    w(f"Changes after the title with more bytes than ncurses: {figures['above']}; the largest "
      f"ratio of one change: {figures['largest']:.2f}.")
    w("")
    return lines


def latency_lines(samples):
    lines = []
    w = lines.append
    w("## Latency (key written → last byte of the reaction read)\n")
    w(f"{LATENCY_RUNS} runs (the date as switches), each pinned to one CPU once its title is "
      "over. The fair floor is `bench/fair_floor.c` on a pseudo-terminal of its own, set up as "
      "the program's and pinned to the same CPU: it reads the same key bytes and answers with "
      "one `write()` of the bytes the program sent for that key, timed the same way right after "
      "each reaction. The last column is one write of those bytes into the program's "
      "pseudo-terminal from its side, with no key coming in.\n")
    w("| reaction | count | HELIOTAB | fair floor | HELIOTAB ÷ fair floor | "
      "one write, no key |")
    w("|---|---|---|---|---|---|")
    for name, what in (("page", "Enter at the continue question → next page"),
                       ("answer", "Enter after an answer → next question"),
                       ("first", "Enter after the longitude → first page"),
                       ("echo", "a key at the continue question → its echo")):
        ours, one_write, fair = samples[name]
        ratio = (f"median {statistics.median(ours) / statistics.median(fair):.2f}×, p90 "
                 f"{percentile90(ours) / percentile90(fair):.2f}×")
        w(f"| {what} | {len(ours)} | {median_p90(ours, 1000, 3, ' ms')} | "
          f"{median_p90(fair, 1000, 3, ' ms')} | {ratio} | "
          f"{median_p90(one_write, 1000, 3, ' ms')} |")
    w("")
    return lines


def percentile90(values):
    return statistics.quantiles(sorted(values), n=10, method="inclusive")[8]


def fair_floor_of(screen_bytes):
    """The fair floor is built beside screen_bytes."""
    return os.path.join(os.path.dirname(screen_bytes), "fair_floor")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--table-loop":
        # Only the table command beside the C loop, printed.
        print("\n".join(table_beside_loop(sys.argv[2], sys.argv[3], environment())))
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "--terminal":
        # Only the terminal's figures: latency, instructions and bytes, printed.
        heliotab, screen_bytes = sys.argv[2:4]
        scripts = make_scripts(BYTE_RUNS)
        with multiprocessing.Pool(8) as pool:
            runs = pool.map(byte_run, [(heliotab, script) for script in scripts])
        lines = latency_lines(latency(heliotab, fair_floor_of(screen_bytes)))
        lines += instruction_lines(instructions_per_turn(heliotab))
        lines += bytes_lines(byte_totals(runs, screen_bytes), len(runs))
        print("\n".join(lines))
        return 0
    if len(sys.argv) in (3, 4) and sys.argv[1] == "--instructions":
        keep = sys.argv[3] if len(sys.argv) == 4 else None
        if keep is not None:
            os.makedirs(keep, exist_ok=True)
        print("\n".join(instruction_lines(instructions_per_turn(sys.argv[2], keep))))
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "--places":
        print("\n".join(places_figures(sys.argv[2], environment())))
        return 0
    if len(sys.argv) not in (4, 5):
        print(__doc__, file=sys.stderr)
        return 2
    heliotab, screen_bytes, output = sys.argv[1:4]
    table = sys.argv[4] if len(sys.argv) == 5 and os.access(sys.argv[4], os.X_OK) else None
    started = time.monotonic()
    cpu_model, cores, kernel, load = machine()
    lines = []
    problems = []

    # The three waits, side by side, while the whole runs for the bytes go on.
    waits = {}
    threads = [
        threading.Thread(target=wait_cost, args=(heliotab, [], [], waits, "prompt")),
        threading.Thread(target=wait_cost,
                         args=(heliotab, SWITCHES, [], waits, "continue")),
        threading.Thread(target=wait_cost, args=(heliotab, ["/?"], [], waits, "help")),
    ]
    scripts = make_scripts(BYTE_RUNS)
    # The pool's workers are forked before the threads start.
    with multiprocessing.Pool(8) as pool:
        for thread in threads:
            thread.start()
        runs = pool.map(byte_run, [(heliotab, script) for script in scripts])
    for thread in threads:
        thread.join()

    byte_figures = byte_totals(runs, screen_bytes)
    samples = latency(heliotab, fair_floor_of(screen_bytes))
    instructions = instructions_per_turn(heliotab)
    titles = title_runs(heliotab)

    with tempfile.TemporaryDirectory() as folder:
        stripped = os.path.join(folder, "heliotab")
        shutil.copy(heliotab, stripped)
        subprocess.run(["strip", stripped], check=True)
        stripped_size = os.path.getsize(stripped)

    # Plain mode, and the table program beside it for the same number of rows.
    plain_env = environment()
    if table:
        table_command = [table, "--model", "1987", "--date", "1987-01-01", "--lat", "40",
                         "--lon", "-75", "--days", "365", "--format", "tsv"]
        table_out = subprocess.run(table_command, capture_output=True, env=plain_env,
                                   check=False)
        if table_out.returncode != 0:
            raise CouldNotMeasure("heliotab-table ended with status %d" % table_out.returncode)
        # Rows of the table: lines that begin with their date (a heading line does not).
        rows = sum(1 for line in table_out.stdout.splitlines() if line[:1].isdigit())
        table_times = repeat(table_command, None, 20, plain_env)
    else:
        rows = 200 * 15
    pages = math.ceil(rows / 15)
    answers = b"y\n" * (pages - 1) + b"n\n"
    plain_times = repeat([heliotab] + SWITCHES, answers, 20, plain_env)

    # Writing it down.
    w = lines.append
    w("# Bench results\n")
    w("Written by `bench/run.sh` in one run; every figure below was measured in that run, from")
    w("outside the program, on pseudo-terminals of 80×25 with `TERM=%s`." % TERM)
    w("")
    w(f"- machine: {cpu_model}, {cores} cores, Linux {kernel}; load average at the start "
      f"{load}")
    w(f"- program: {source_state()}")
    w(f"- bench wall time: {time.monotonic() - started:.0f} s")
    w("")
    lines += latency_lines(samples)
    lines += instruction_lines(instructions)
    w(f"## Waiting ({WAIT_SECONDS:.0f} s at each, the three side by side)\n")
    w("| wait | CPU (% of a core) | wake-ups/s (voluntary switches) | times run/s "
      "(schedstat) | bytes written | peak RSS | private memory |")
    w("|---|---|---|---|---|---|---|")
    for name, what in (("prompt", "the day question"), ("continue", "the continue question"),
                       ("help", "the first help page's key wait")):
        figures = waits.get(name, {"error": "not run"})
        if "error" in figures or figures["ended"]:
            problems.append(f"wait at {what}: {figures.get('error', 'the program ended')}")
            w(f"| {what} | not measured | | | | | |")
            continue
        w(f"| {what} | {figures['cpu']:.4f} % | {figures['voluntary']:.1f} | "
          f"{figures['slices']:.1f} | {figures['written']} | {figures['peak']} KiB | "
          f"{figures['private']} KiB |")
    w("")
    lines += bytes_lines(byte_figures, len(runs))
    w("## The title\n")
    w("| figure | result |")
    w("|---|---|")
    w(f"| first byte → last byte before the first wait ({len(titles)} runs) | "
      f"{median_p90(titles, 1, 3, ' s')} |")
    w(f"| intended: the sum of its pauses as it is written (not measured) | "
      f"{INTENDED_TITLE:.3f} s |")
    w("")
    w("## Size and plain mode\n")
    w("| figure | result |")
    w("|---|---|")
    w(f"| binary, stripped copy | {stripped_size:,} bytes |")
    w(f"| binary as built | {os.path.getsize(heliotab):,} bytes |")
    w(f"| plain mode, {pages} pages ({pages * 15} rows) to /dev/null, 20 runs | "
      f"{median_p90(plain_times, 1000, 1, ' ms')} |")
    if table:
        w(f"| `heliotab-table --model 1987 --days 365 --format tsv` ({rows} rows) to /dev/null, 20 runs "
          f"| {median_p90(table_times, 1000, 1, ' ms')} |")
    else:
        w("| `heliotab-table --model 1987 --days 365 --format tsv` | not built |")
    text = "\n".join(lines) + "\n"
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    print(text)
    for problem in problems:
        print("not measured:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except CouldNotMeasure as error:
        print("bench: could not measure:", error, file=sys.stderr)
        sys.exit(1)
