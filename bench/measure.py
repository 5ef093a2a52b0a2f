#!/usr/bin/python3
"""Bench: figures of speed and cost for a built heliotab, written as a Markdown table.

Usage: measure.py HELIOTAB SCREEN_BYTES OUTPUT.md

Runs the program on a pseudo-terminal of 80x25 with a fixed clock (TZ=UTC and faketime) for
the waits and the page latency, and with piped input for the plain-mode figures. Nothing here
is a test: every figure is reported, none is judged.
"""
import os
import pty
import resource
import select
import shutil
import statistics
import struct
import subprocess
import sys
import termios
import time
import fcntl

import pyte

CLOCK = "1987-06-21 08:00:00"
SWITCHES = ["/d21", "/m6", "/y87", "/n40.0000", "/w75.0000"]


def environment():
    env = dict(os.environ, TZ="UTC", TERM="xterm-256color", LC_ALL="C.UTF-8")
    return env


def clocked(command):
    if shutil.which("faketime"):
        return ["faketime", CLOCK] + command
    return command


class PtyRun:
    """The program on a pseudo-terminal; all it writes is kept."""

    def __init__(self, command, rows=25, columns=80):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.execvpe(command[0], command, environment())
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        self.output = b""
        self.screen = pyte.Screen(columns, rows)
        self.stream = pyte.ByteStream(self.screen)

    def shows(self, marker):
        return any(marker in line for line in self.screen.display)

    def read_until(self, marker, timeout=30.0, gone=None):
        """Reads until the screen shows `marker` (and no longer shows `gone`); returns the time
        it did."""
        deadline = time.monotonic() + timeout
        while not self.shows(marker) or (gone is not None and self.shows(gone)):
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(marker)
            ready, _, _ = select.select([self.fd], [], [], remaining)
            if ready:
                try:
                    chunk = os.read(self.fd, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    raise EOFError(marker)
                self.output += chunk
                self.stream.feed(chunk)
        return time.perf_counter()

    def cpu_seconds(self):
        with open(f"/proc/{self.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks = os.sysconf("SC_CLK_TCK")
        return (int(fields[11]) + int(fields[12])) / ticks

    def bytes_while(self, seconds):
        """Bytes the program writes during `seconds` of waiting."""
        before = len(self.output)
        deadline = time.monotonic() + seconds
        while True:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                break
            ready, _, _ = select.select([self.fd], [], [], remaining)
            if ready:
                chunk = os.read(self.fd, 65536)
                if not chunk:
                    break
                self.output += chunk
                self.stream.feed(chunk)
        return len(self.output) - before

    def close(self):
        try:
            os.kill(self.pid, 15)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def idle_cost(heliotab, arguments, marker, seconds=5.0):
    run = PtyRun(clocked([heliotab] + arguments))
    try:
        run.read_until(marker)
        cpu_before = run.cpu_seconds()
        written = run.bytes_while(seconds)
        cpu = run.cpu_seconds() - cpu_before
    finally:
        run.close()
    return 100.0 * cpu / seconds, written


def page_latency(heliotab, pages=12):
    run = PtyRun(clocked([heliotab] + SWITCHES))
    question = "Did you wish to continue(Y or N)?"
    samples = []
    try:
        run.read_until(question)
        for _ in range(pages):
            # The next page is drawn when its question stands again and the echoed answer has
            # been cleared away with the page before.
            sent = time.perf_counter()
            os.write(run.fd, b"y\r")
            drawn = run.read_until(question, gone=question + " y")
            samples.append((drawn - sent) * 1000.0)
        os.write(run.fd, b"n\r")
    finally:
        run.close()
    return statistics.median(samples), max(samples)


def plain_run(heliotab, pages=200):
    """A plain-mode run of `pages` continue answers, without the clock's preload, so that its
    time and memory are the program's own. The wall time includes starting /usr/bin/time."""
    answers = b"y\n" * (pages - 1) + b"n\n"
    # /usr/bin/time forks the program from a small process of its own, so the peak it reports
    # is the program's alone (a child forked from Python would count Python's pages too).
    report = "/tmp/heliotab-bench-time.txt"
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report, heliotab] + SWITCHES,
                          input=answers, stdout=subprocess.PIPE, env=environment(), check=False)
    elapsed = (time.perf_counter() - start) * 1000.0
    with open(report) as figures:
        peak = int(figures.read().split()[-1]) / 1024.0
    os.remove(report)
    return elapsed, done.stdout.count(b"Sun Rise today"), done.returncode, peak


def main():
    heliotab, screen_bytes, output = sys.argv[1:4]
    rows = []
    prompt_cpu, prompt_bytes = idle_cost(heliotab, [], "Please enter the day(#) of the Month")
    rows.append(("CPU while waiting 5 s at the day question", f"{prompt_cpu:.2f} % of a core",
                 "<= 1 %"))
    rows.append(("bytes written meanwhile", str(prompt_bytes), "0"))
    help_cpu, help_bytes = idle_cost(heliotab, ["?"], "Hit any key to Continue")
    rows.append(("CPU while waiting 5 s at a help-page key wait", f"{help_cpu:.2f} % of a core",
                 "<= 1 %"))
    rows.append(("bytes written meanwhile", str(help_bytes), "0"))
    median, worst = page_latency(heliotab)
    rows.append(("Enter of a continue answer to the next page drawn",
                 f"median {median:.2f} ms, worst {worst:.2f} ms", "median <= 5 ms"))
    elapsed, pages, status, peak = plain_run(heliotab)
    rows.append((f"plain-mode run of 200 answers ({pages} pages, status {status})",
                 f"{elapsed:.1f} ms wall", "<= 50 ms"))
    rows.append(("peak resident memory (the plain-mode run)", f"{peak:.2f} MiB", "<= 4 MiB"))
    rows.append(("binary size", f"{os.path.getsize(heliotab)} bytes", ""))

    bytes_table = subprocess.run([screen_bytes], stdout=subprocess.PIPE, check=True,
                                 text=True).stdout

    with open(output, "w") as out:
        out.write("# Bench results\n\n")
        out.write("Written by `bench/run.sh`; figures from one run on the machine that ran it.\n")
        out.write(f"The clock is fixed at {CLOCK} UTC; the place is 40.0000 N, 75.0000 W.\n\n")
        out.write("| figure | result | goal |\n|---|---|---|\n")
        for what, result, goal in rows:
            out.write(f"| {what} | {result} | {goal} |\n")
        out.write("\nBytes sent to the terminal for the same sequence of screens (goal: at most "
                  "1.1 times the library's):\n\n")
        out.write(bytes_table)
    print(open(output).read())


if __name__ == "__main__":
    main()
