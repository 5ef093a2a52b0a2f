"""heliotab-table's clocks that cannot be read and dates that do not exist, from outside: hostile
TZ values, a date the zone skips in every format, a system clock beyond what nanoseconds hold,
and (where a mount namespace can be made) an empty zone database and a copied /etc/localtime.

Usage: clock_faults_check.py <path to heliotab-table>
"""
import glob
import json
import os
import subprocess
import sys
import tempfile

TABLE = sys.argv[1]
PLACE = ["--lat", "51.5", "--lon", "-0.13", "--date", "2026-07-04", "--events"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args, tz=None, prefix=()):
    env = dict(os.environ)
    env.pop("TZ", None)
    if tz is not None:
        env["TZ"] = tz
    return subprocess.run([*prefix, TABLE, *args], capture_output=True, timeout=60, env=env)


def one_error_line(result, what, words):
    err = result.stderr.decode("utf-8", "replace")
    check(result.returncode == 2 and result.stdout == b"" and err.count("\n") == 1 and
          len(err) < 300 and words in err, f"{what}: status {result.returncode}, {err[:300]!r}")


# TZ values that name no clock: one bounded line each, status 2, nothing on stdout.
HOSTILE = ["Europe/Lndon", "Mars/Base", ":/etc/passwd", "/dev/zero", "/proc/self/environ",
           "A" * 10240, "\udcff\udcfe", "UTC+25", "Europe/\x1b[2J", "../../../etc/passwd",
           "/usr/share/zoneinfo", "EST5EDT,M13.1.0,M11.1.0"]
for value in HOSTILE:
    one_error_line(run(*PLACE, "--tz", "local", tz=value), f"TZ={value[:20]!r}", "TZ: expected")
long_value = run(*PLACE, "--tz", "local", tz="A" * 10240).stderr.decode()
check("AAA...'" in long_value, f"a long TZ is quoted cut short: {long_value[-40:]!r}")

# A date Apia's clock skips: one line in every format, no events; the dates beside it are kept.
APIA = ["--lat", "-13.83", "--lon", "-171.76", "--tz", "Pacific/Apia"]
for fmt in ["text", "tsv", "csv", "json", "svg"]:
    for events in ([], ["--events"]) if fmt != "svg" else ([],):
        result = run(*APIA, "--date", "2011-12-30", "--format", fmt, *events)
        one_error_line(result, f"Apia 2011-12-30 {fmt} {events}", "2011-12-30 does not exist")
result = run(*APIA, "--date", "2011-12-29", "--days", "3", "--format", "json", "--events")
days = json.loads(result.stdout)["days"] if result.returncode == 0 else []
check([d["date"] for d in days] == ["2011-12-29", "2011-12-31"] and
      result.stderr.decode().count("\n") == 1,
      f"Apia three days: {[d['date'] for d in days]} {result.stderr!r}")
check([d["offsets"] for d in days] == [["-10:00"], ["+14:00"]], f"Apia offsets {days}")

# A clock before 1677 or after 2262: today is that date, refused by the model's range, or a
# table of that date. libfaketime is preloaded into the program (the faketime wrapper's
# semaphore clashes with other tests running at once).
FAKETIME_LIBRARY = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))


def at_clock(when, *args):
    env = {**os.environ, "TZ": "UTC", "LD_PRELOAD": FAKETIME_LIBRARY[0], "FAKETIME": "@" + when,
           "FAKETIME_DONT_FAKE_MONOTONIC": "1",
           "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                  "verify_asan_link_order=0"]))}
    return subprocess.run([TABLE, *args], capture_output=True, timeout=60, env=env)


if FAKETIME_LIBRARY:
    for when, words in [("1600-01-01 12:00:00", "got '1600-01-01'"),
                        ("2300-06-01 12:00:00", "got '2300-06-01'")]:
        one_error_line(at_clock(when, "--lat", "0", "--lon", "0", "--tz", "UTC"),
                       f"clock at {when}", words)
    result = at_clock("2150-03-01 12:00:00", "--lat", "0", "--lon", "0", "--tz", "UTC", "--events")
    check(result.stdout.startswith(b"2150-03-01 "), f"clock at 2150: {result.stdout[:40]!r}")

# An empty zone database, and a copied /etc/localtime, in a mount namespace of our own.
if subprocess.run(["unshare", "-rm", "true"], capture_output=True).returncode == 0:
    empty = tempfile.mkdtemp()
    mount = f"mount --bind {empty} /usr/share/zoneinfo && "
    for tz, args in [("Europe/London", ["--tz", "local"]), (None, ["--tz", "Europe/London"])]:
        shell = mount + " ".join([f"TZ={tz}" if tz else "", TABLE, *PLACE, *args])
        result = subprocess.run(["unshare", "-rm", "sh", "-c", shell], capture_output=True)
        one_error_line(result, f"empty database, TZ={tz} {args}",
                       "the time-zone database cannot be read (looked in /usr/share/zoneinfo)")
    os.rmdir(empty)
    for source, name in [("/usr/share/zoneinfo/Australia/Lord_Howe", "Australia/Lord_Howe"),
                         ("/usr/share/zoneinfo/Asia/Kathmandu", "Asia/Kathmandu")]:
        shell = (f"mount -t tmpfs none /etc && cp {source} /etc/localtime && "
                 f"env -u TZ {TABLE} {' '.join(PLACE)} --tz local")
        result = subprocess.run(["unshare", "-rm", "sh", "-c", shell], capture_output=True)
        check(f"zone {name} (local: /etc/localtime)".encode() in result.stdout,
              f"/etc/localtime a copy of {name}: {result.stdout[:100]!r} {result.stderr!r}")
else:
    print("note: no mount namespace here; the empty database and /etc/localtime are not tried")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
