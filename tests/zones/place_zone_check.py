"""heliotab-table's default zone, from outside: the zone that governs the coordinates whatever
the machine's clock, the nautical zone at sea, the 1987 model's page rule, the way each was
found in the header, the json and the chart, and a missing zone grid said as such.

Usage: place_zone_check.py <path to heliotab-table>
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

TABLE = sys.argv[1]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args, table=TABLE, tz="Europe/London"):
    env = dict(os.environ, TZ=tz)
    return subprocess.run([table, *args], capture_output=True, text=True, timeout=60, env=env)


# A machine in London or in UTC: New York's clock all the same, and the header says why.
for tz in ["Europe/London", "UTC"]:
    text = run("--lat", "40.7128", "--lon", "-74.006", "--date", "2026-07-04", "--events", tz=tz)
    check(text.stdout.startswith("2026-07-04  40.7128N 74.0060W  zone America/New_York (from the "
                                 "zone boundaries) -04:00  model modern\nsunrise 05:3"),
          f"New York from TZ={tz}: {text.stdout[:140]!r} {text.stderr!r}")

CASES = [
    # latitude, longitude, zone, source, offsets on 2026-07-04
    ("-31.5539", "159.0821", "Australia/Lord_Howe", "boundaries", ["+10:30"]),
    ("27.7172", "85.324", "Asia/Kathmandu", "boundaries", ["+05:45"]),
    ("0", "-30", "Etc/GMT+2", "nautical", ["-02:00"]),
    ("45", "-150", "Etc/GMT+10", "nautical", ["-10:00"]),
    ("-40", "100", "Etc/GMT-7", "nautical", ["+07:00"]),
]
for lat, lon, zone, source, offsets in CASES:
    whole = json.loads(run("--lat", lat, "--lon", lon, "--date", "2026-07-04", "--events",
                           "--format", "json").stdout or "{}")
    day = (whole.get("days") or [{}])[0]
    check((whole.get("zone"), whole.get("zone_source"), day.get("offsets")) == (zone, source, offsets),
          f"{lat} {lon}: {whole.get('zone')} {whole.get('zone_source')} {day.get('offsets')}")

words = run("--lat", "0", "--lon", "-30", "--date", "2026-07-04", "--events").stdout
check("zone Etc/GMT+2 (nautical) -02:00" in words, f"a ship at sea: {words[:100]!r}")
given = run("--lat", "0", "--lon", "-30", "--date", "2026-07-04", "--events", "--tz", "UTC")
check("zone UTC (given) +00:00" in given.stdout, f"--tz UTC: {given.stdout[:100]!r}")
local = run("--lat", "0", "--lon", "-30", "--date", "2026-07-04", "--events", "--tz", "local")
check("zone Europe/London (local: TZ) +01:00" in local.stdout, f"--tz local: {local.stdout[:100]!r}")
old = run("--lat", "40", "--lon", "-75", "--date", "1987-06-21", "--model", "1987", "--events")
check("zone GMT-5 (the page's rule) -05:00" in old.stdout, f"1987: {old.stdout[:100]!r}")
svg = run("--lat", "40.7128", "--lon", "-74.006", "--date", "2026-07-04", "--format", "svg")
check("clock (from the zone boundaries)" in svg.stdout, "the chart's caption says how")

# The program alone, without its zone grid beside it or in share/heliotab: said, status 2.
with tempfile.TemporaryDirectory() as folder:
    alone = os.path.join(folder, "bin", "heliotab-table")
    os.mkdir(os.path.dirname(alone))
    shutil.copy(TABLE, alone)
    result = run("--lat", "40", "--lon", "-74", "--date", "2026-07-04", table=alone)
    check(result.returncode == 2 and result.stdout == "" and
          "the zone boundaries zone_grid.bin cannot be read (looked in " in result.stderr and
          result.stderr.count("\n") == 1, f"no grid: {result.returncode} {result.stderr!r}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
