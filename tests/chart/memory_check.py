#!/usr/bin/python3
"""The chart's memory does not grow with the number of dates: heliotab-table's peak resident set
for a year chart over ten years (and a hundred years at one-minute steps) is no more than for one
year, plus a small margin, as /usr/bin/time -v reports it.

Usage: memory_check.py PATH-TO-heliotab-table
Exit status 0 when it holds, 1 when not, 77 (skip) when /usr/bin/time is not there.
"""

import os
import re
import subprocess
import sys

TIME = "/usr/bin/time"
MARGIN_KB = 2048
PLACE = ["--lat", "40", "--lon", "-75", "--tz", "America/New_York", "--format", "svg"]


def peak_kb(program, args):
    done = subprocess.run([TIME, "-v", program] + args + PLACE, capture_output=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"{args}: status {done.returncode}: {done.stderr[-400:]!r}")
    found = re.search(rb"Maximum resident set size \(kbytes\): (\d+)", done.stderr)
    if not found:
        raise RuntimeError(f"{args}: no peak in {done.stderr[-400:]!r}")
    return int(found.group(1)), len(done.stdout)


def main():
    if len(sys.argv) != 2:
        print("usage: memory_check.py PATH-TO-heliotab-table", file=sys.stderr)
        return 2
    if not os.access(TIME, os.X_OK):
        print(f"skip: no {TIME} (Debian package time)")
        return 77
    program = sys.argv[1]
    failed = False
    # Each against one year of the same steps: the chart's lines have as many points either way.
    for what, year_args, args in (
            ("ten years", ["--date", "2020-01-01", "--days", "366"],
             ["--date", "2020-01-01", "--days", "3653"]),
            ("a hundred years at one-minute steps",
             ["--date", "1950-01-01", "--days", "365", "--step", "1"],
             ["--date", "1950-01-01", "--days", "36525", "--step", "1"])):
        year, year_bytes = peak_kb(program, year_args)
        peak, size = peak_kb(program, args)
        ok = peak <= year + MARGIN_KB
        failed = failed or not ok
        print(f"{'ok' if ok else 'FAIL'}: {what}: peak {peak} kB against {year} kB for one year "
              f"(margin {MARGIN_KB} kB); {size} bytes against {year_bytes}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
