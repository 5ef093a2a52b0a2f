#!/usr/bin/python3
"""Bench: a year of heliotab-table's modern sun beside astronomy-engine (npm) doing the same work,
timed as whole commands in one run, as Markdown on standard output.

Usage: year_beside_peer.py HELIOTAB_TABLE|- CACHE_DIR

The peer is bench/reference/year.mjs run by the machine's node, with astronomy-engine installed
by npm into CACHE_DIR (once). A side that cannot run is reported as "not built" (heliotab-table
refuses the options) or "not measured" (no node or npm); that never fails the bench.
"""
import os
import shutil
import statistics
import subprocess
import sys
import time

ENGINE_VERSION = "2.1.19"
RUNS = 11
TABLE_OPTIONS = ["--model", "modern", "--date", "2026-01-01", "--lat", "40", "--lon", "-75", "--days", "365",
                 "--format", "tsv"]
HERE = os.path.dirname(os.path.abspath(__file__))
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C.UTF-8", "TZ": "UTC"}


def median_p90(values):
    ordered = sorted(v * 1000 for v in values)
    p90 = statistics.quantiles(ordered, n=10, method="inclusive")[8]
    return statistics.median(ordered), p90


def engine(cache):
    """The astronomy-engine folder, installed into `cache` when missing; or the reason not."""
    folder = os.path.join(cache, "node_modules", "astronomy-engine")
    if shutil.which("node") is None:
        return None, "no node on this machine"
    if not os.path.isdir(folder):
        npm = shutil.which("npm")
        if npm is None:
            return None, "no npm on this machine"
        os.makedirs(cache, exist_ok=True)
        done = subprocess.run([npm, "install", "--prefix", cache, "--no-audit", "--no-fund",
                               f"astronomy-engine@{ENGINE_VERSION}"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, check=False)
        if done.returncode != 0 or not os.path.isdir(folder):
            return None, "npm could not install astronomy-engine"
    return folder, None


def lines_of(command):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=ENV,
                          check=False)
    return done.returncode, done.stdout.count(b"\n")


def timed(command):
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV,
                          check=False)
    elapsed = time.perf_counter() - start
    return elapsed if done.returncode == 0 else None


def main():
    table = None if sys.argv[1] == "-" else sys.argv[1]
    folder, why_not = engine(sys.argv[2])
    print("\n## Beside a peer: a year of the modern sun\n")
    print("Whole commands, output to /dev/null, TZ=UTC, 40 N 75 W from 2026-01-01, "
          f"{RUNS} runs each, taken in turn in one run. The peer is astronomy-engine "
          f"{ENGINE_VERSION} (npm) on node, computing the same rows or events "
          "(bench/reference/year.mjs).\n")
    print("| work | lines | heliotab-table | astronomy-engine | peer ÷ heliotab-table, medians |")
    print("|---|---|---|---|---|")
    for name, extra in (("rows, 15-minute steps", []), ("events, one record per date",
                                                        ["--events"])):
        ours = [table, *TABLE_OPTIONS, *extra] if table else None
        peer = ["node", os.path.join(HERE, "year.mjs"), folder, *extra] if folder else None
        ours_text = peer_text = "not measured"
        lines = "?"
        if ours is None:
            ours_text = "not built"
        else:
            status, count = lines_of(ours)
            if status != 0:
                ours, ours_text = None, "not built"
            else:
                lines = str(count)
        if peer is None:
            peer_text = f"not measured ({why_not})"
        ours_times, peer_times = [], []
        for _ in range(RUNS):
            if ours:
                ours_times.append(timed(ours))
            if peer:
                peer_times.append(timed(peer))
        ratio = "-"
        if ours and None not in ours_times:
            median, p90 = median_p90(ours_times)
            ours_text = f"median {median:.1f} ms, p90 {p90:.1f} ms"
        if peer and None not in peer_times:
            median, p90 = median_p90(peer_times)
            peer_text = f"median {median:.1f} ms, p90 {p90:.1f} ms"
        elif peer:
            peer_text = "not measured (the peer failed)"
        if ours and peer and None not in ours_times and None not in peer_times:
            ratio = f"{statistics.median(peer_times) / statistics.median(ours_times):.1f}"
        print(f"| {name} | {lines} | {ours_text} | {peer_text} | {ratio} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
