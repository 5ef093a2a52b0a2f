"""heliotab-table from outside: each format parsed back by a real parser (json, csv,
datetime.fromisoformat) and checked against the others; the zones' daylight-saving days; the
polar days and nights and their reasons; the events; bad options; write errors.

Usage: table_output_check.py <path to heliotab-table> [<path to its manual page>]
"""
import csv
import glob
import io
import json
import os
import re
import shlex
import signal
import subprocess
import sys
from datetime import datetime, timedelta, timezone

TABLE = sys.argv[1]
ROW_KEYS = ["time", "utc", "solar_time", "elevation", "apparent_elevation", "azimuth"]
ROW_KEYS_1987 = ["time", "utc", "solar_time", "elevation", "azimuth"]
EVENT_KEYS = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "sunrise", "solar_noon",
              "sunset", "civil_dusk", "nautical_dusk", "astronomical_dusk"]
# Every kind the json's events hold, in order (the manual page's EVENTS table).
ALL_EVENT_KEYS = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "blue_hour_morning_start",
                  "blue_hour_morning_end", "golden_hour_morning_start", "sunrise",
                  "golden_hour_morning_end", "solar_noon", "golden_hour_evening_start", "sunset",
                  "golden_hour_evening_end", "blue_hour_evening_start", "blue_hour_evening_end",
                  "civil_dusk", "nautical_dusk", "astronomical_dusk", "solar_midnight"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args, stdout=subprocess.PIPE, env=None):
    return subprocess.run([TABLE, *args], stdout=stdout, stderr=subprocess.PIPE, text=True,
                          timeout=60, env=env)


def output(*args):
    result = run(*args)
    check(result.returncode == 0 and result.stderr == "",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")
    return result.stdout


def no_bad_numbers(text, what):
    check(not re.search(r"nan|inf|\x00", text, re.IGNORECASE), f"{what}: nan, inf or NUL")
    check(not re.search(r"(^|[^0-9.])-0(\.0+)?([^0-9.]|$)", text), f"{what}: a negative zero")


def check_row(row, what):
    """A row's times parse and agree; the solar time is a clock reading."""
    time = datetime.fromisoformat(row["time"])
    utc = datetime.fromisoformat(row["utc"].replace("Z", "+00:00"))
    check(time.utcoffset() is not None and time == utc, f"{what}: {row['time']} is not {row['utc']}")
    check(re.fullmatch(r"([01]\d|2[0-3]):[0-5]\d:[0-5]\d", row["solar_time"]) is not None,
          f"{what}: solar time {row['solar_time']!r}")
    return time


# A build without the zone library knows no zone names; these checks need them.
probe = run("--lat", "0", "--lon", "0", "--tz", "Europe/London", "--events")
if probe.returncode != 0 and "no time-zone database" in probe.stderr:
    print("skip: this heliotab-table has no time-zone database")
    sys.exit(77)

# Across a leap day and midnight east of Greenwich, every 40 minutes from 01:00 to 23:00, on
# the place's own clock.
REQUEST = ["--date", "2024-02-28", "--days", "3", "--lat", "59.9N", "--lon", "30.3E",
           "--tz", "Europe/Moscow", "--from", "01:00", "--to", "23:00", "--step", "40"]

json_text = output(*REQUEST, "--format", "json")
no_bad_numbers(json_text, "json")
run_object = json.loads(json_text)
check(list(run_object) == ["place", "model", "zone", "zone_source", "zone_source_detail", "days"],
      f"json: run keys {list(run_object)}")
check(run_object["zone_source"] == "given", f"json: zone source {run_object['zone_source']}")
check(run_object["place"] == {"latitude": 59.9, "longitude": 30.3, "altitude": 0.0, "name": None,
                          "elevation": None, "from": "command line"}
      and run_object["zone"] == "Europe/Moscow" and run_object["model"] == "modern",
      f"json: place, model and zone {run_object}")
days = run_object["days"]
check(len(days) == 3, "json: three days make a list of three")
check([d["date"] for d in days] == ["2024-02-28", "2024-02-29", "2024-03-01"],
      "json: the dates of the days")
for day in days:
    check(list(day) == ["date", "offsets", "events", "angles", "day_length", "rows"],
          f"json: day keys {list(day)}")
    check(day["offsets"] == ["+03:00"], f"json: offsets {day['offsets']}")
    events = day["events"]
    check(list(events) == ALL_EVENT_KEYS, f"json: event keys {list(events)}")
    moments = [datetime.fromisoformat(events[k]["times"][0]) for k in EVENT_KEYS]
    check(moments == sorted(moments) and all(m.date().isoformat() == day["date"] for m in moments),
          f"json: the events of {day['date']} in order on that date")
    sunrise, sunset = moments[3], moments[5]
    check(abs((sunset - sunrise).total_seconds() - day["day_length"]) <= 1,
          f"json: day length {day['day_length']} against {sunset - sunrise}")
    check(len(day["rows"]) == 34, f"json: {len(day['rows'])} rows, expected 34")
    for row in day["rows"]:
        check(list(row) == ROW_KEYS, f"json: row keys {list(row)}")
        check(all(isinstance(row[k], float) for k in ROW_KEYS[3:]), f"json: numbers {row}")
        check_row(row, "json")
    check(day["rows"][0]["time"] == day["date"] + "T01:00:00+03:00"
          and day["rows"][-1]["time"] == day["date"] + "T23:00:00+03:00",
          "json: the rows run from --from to --to")
json_rows = [row for day in days for row in day["rows"]]

csv_text = output(*REQUEST, "--format", "csv")
no_bad_numbers(csv_text, "csv")
csv_rows = list(csv.reader(io.StringIO(csv_text)))
tsv_rows = list(csv.reader(io.StringIO(output(*REQUEST, "--format", "tsv")), delimiter="\t"))
check(csv_rows[0] == ROW_KEYS and tsv_rows[0] == ROW_KEYS, "csv and tsv: the header row")
check(csv_rows == tsv_rows, "csv and tsv hold the same cells")
check(len(csv_rows) - 1 == len(json_rows), "csv and json: as many rows")
for cells, row in zip(csv_rows[1:], json_rows):
    check(cells[:3] == [row[k] for k in ROW_KEYS[:3]]
          and [float(c) for c in cells[3:]] == [row[k] for k in ROW_KEYS[3:]],
          f"csv {cells} against json {row}")

# The text format: a header naming the place, the zone with its offset and the model, the
# events, then the same rows in zone time.
text = output(*REQUEST)
text_lines = text.splitlines()
check(text_lines[0] == "2024-02-28  59.9000N 30.3000E  zone Europe/Moscow (given) +03:00  model modern",
      f"text: header {text_lines[0]!r}")
check(text_lines[1].startswith("sunrise ") and " day length " in text_lines[1],
      f"text: events {text_lines[1]!r}")
text_rows = [line.split() for line in text_lines if re.match(r"\d\d:\d\d:\d\d  [+-]", line)]
check(text_rows == [[c[0][11:19], c[0][19:], c[2], *c[3:]] for c in tsv_rows[1:]],
      "text: the same rows as tsv")

# The 1987 model: no refraction, the page's digits, its page's sunrise and sunset alone, on
# the page's clock by default.
old_run = json.loads(output("--date", "1987-06-21", "--lat", "40", "--lon", "-75", "--model",
                            "1987", "--format", "json", "--from", "14:00", "--to", "14:30"))
old = old_run["days"][0]
check(old_run["zone"] == "GMT-5" and old["offsets"] == ["-05:00"], f"1987: zone {old_run['zone']}")
check([k for k, v in old["events"].items() if v is not None] == ["sunrise", "sunset"]
      and list(old["events"]) == ALL_EVENT_KEYS and old["day_length"] is None,
      f"1987: events {old['events']}")
check([list(r) for r in old["rows"]] == [ROW_KEYS_1987] * 3
      and [(r["elevation"], r["azimuth"]) for r in old["rows"]]
      == [(60.1, 245.3), (57.4, 249.6), (54.7, 253.3)], f"1987: rows {old['rows']}")
# ...and its page, as the interactive program prints its rows.
page = output("--date", "1987-06-21", "--lat", "40", "--lon", "-75", "--from", "14:00", "--to",
              "14:30", "--model", "1987", "--format", "page")
check(page == "1987-06-21  40.0000N 75.0000W  zone GMT-5  sunrise 04:29:30  sunset 19:33:39\n"
              "Date          GMT   Zone  Solar  Elev.  Azimuth\n"
              "1987-06-21  19:00  14:00  13:58   60.1    245.3\n"
              "1987-06-21  19:15  14:15  14:13   57.4    249.6\n"
              "1987-06-21  19:30  14:30  14:28   54.7    253.3\n", f"page: {page!r}")

# Zones: a whole date's rows every 15 minutes, stepped in UTC from the civil midnight.
ZONES = [
    # zone, date, rows, the offsets during the date, a clock reading skipped or repeated
    ("Europe/London", "2026-03-29", 92, ["+00:00", "+01:00"], "01:30:00", 0),
    ("Europe/London", "2026-10-25", 100, ["+01:00", "+00:00"], "01:30:00", 2),
    ("America/New_York", "2026-12-25", 96, ["-05:00"], "07:00:00", 1),
    ("America/New_York", "2026-03-08", 92, ["-05:00", "-04:00"], "02:15:00", 0),
    ("Australia/Lord_Howe", "2026-04-05", 98, ["+11:00", "+10:30"], "01:45:00", 2),
    ("Australia/Lord_Howe", "2026-10-04", 94, ["+10:30", "+11:00"], "02:15:00", 0),
    ("Asia/Kathmandu", "2026-12-25", 96, ["+05:45"], "12:00:00", 1),
]
for zone, date, count, offsets, clock, times_read in ZONES:
    what = f"{zone} on {date}"
    zone_run = json.loads(output("--date", date, "--lat", "30", "--lon", "0", "--tz", zone,
                                 "--format", "json"))
    day = zone_run["days"][0]
    check(zone_run["zone"] == zone and day["offsets"] == offsets,
          f"{what}: offsets {day['offsets']}")
    rows = day["rows"]
    check(len(rows) == count, f"{what}: {len(rows)} rows, expected {count}")
    times = [check_row(row, what) for row in rows]
    steps = {b - a for a, b in zip(times, times[1:])}
    check(steps == {timedelta(minutes=15)}, f"{what}: the rows step {steps} in UTC")
    check(rows[0]["time"] == f"{date}T00:00:00{offsets[0]}", f"{what}: first row {rows[0]}")
    check({r["time"][19:] for r in rows} == set(offsets), f"{what}: the offsets of the rows")
    # A skipped reading has no row, a repeated one a row under each offset.
    read = [r["time"] for r in rows if r["time"][11:19] == clock]
    check(len(read) == times_read and len({t[19:] for t in read}) == times_read,
          f"{what}: the rows at {clock} are {read}")
    text = output("--date", date, "--lat", "30", "--lon", "0", "--tz", zone, "--events")
    check(text.startswith(f"{date}  30.0000N 0.0000E  zone {zone} (given) {' to '.join(offsets)}  "),
          f"{what}: text header {text.splitlines()[0]!r}")

# A zone that does not exist: one line, status 2.
result = run("--lat", "30", "--lon", "0", "--tz", "Mars/Olympus_Mons")
check(result.returncode == 2 and result.stdout == "" and result.stderr ==
      "heliotab-table: --tz: expected a zone of the time-zone database (such as Europe/London),"
      " got 'Mars/Olympus_Mons'\n", f"unknown zone: {result.returncode} {result.stderr!r}")

# Polar day and night at 78 N, each event naming why it is missing; at 65 N in June no
# astronomical night.
for date, reason, kept in [("2026-06-21", "polar day", []),
                           ("2026-12-21", "polar night", ["nautical_dawn", "astronomical_dawn",
                                                          "nautical_dusk", "astronomical_dusk"])]:
    rows = {r["event"]: r for r in csv.DictReader(io.StringIO(output(
        "--date", date, "--lat", "78", "--lon", "15", "--tz", "UTC", "--events",
        "--format", "csv")))}
    check(list(rows) == ALL_EVENT_KEYS, f"78 N {date}: event records {list(rows)}")
    for key in EVENT_KEYS:
        if key == "solar_noon":
            continue
        cell = rows[key]
        if key in kept:
            check(datetime.fromisoformat(cell["time"]).date().isoformat() == date
                  and cell["absence"] == "", f"78 N {key}: {cell}")
        else:
            check(cell["time"] == "" and cell["absence"] == reason.replace(" ", "_"),
                  f"78 N {date} {key}: {cell!r}, expected {reason!r}")
    check(rows["sunrise"]["day_length"] == ("86400" if reason == "polar day" else "0"),
          f"78 N {date}: day length {rows['sunrise']['day_length']}")
    text = output("--date", date, "--lat", "78", "--lon", "15", "--tz", "UTC", "--events")
    check(f"sunrise: {reason}  " in text and f"sunset: {reason}  " in text,
          f"78 N text: {text!r}")
white = json.loads(output("--date", "2026-06-21", "--lat", "65", "--lon", "25", "--tz",
                          "Europe/Helsinki", "--events", "--format", "json"))["days"][0]["events"]
absent = {"times": [], "elevations": [], "absence": "no_night_at_level"}
check(white["astronomical_dawn"] == absent and white["astronomical_dusk"] == absent
      and len(white["sunrise"]["times"]) == 1, f"65 N in June: {white}")

# The events of a date are the date's, whatever --from is.
late = json.loads(output("--date", "2026-12-25", "--lat", "40", "--lon", "-75", "--tz",
                         "America/New_York", "--from", "20:00", "--format", "json"))["days"][0]
early = json.loads(output("--date", "2026-12-25", "--lat", "40", "--lon", "-75", "--tz",
                          "America/New_York", "--events", "--format", "json"))["days"][0]
check(late["events"] == early["events"], "the events do not depend on --from")
check(early["events"]["sunrise"]["times"][0].startswith("2026-12-25T07:"),
      f"New York's sunrise on Christmas: {early['events']['sunrise']}")

# The year: every quarter hour of 365 dates, and the events as one record a date.
year = output("--date", "2026-01-01", "--lat", "40", "--lon", "-75", "--tz", "UTC", "--days",
              "365", "--format", "tsv").splitlines()
check(len(year) == 1 + 365 * 96 and year[-1].startswith("2026-12-31T23:45:00+00:00\t"),
      f"the year: {len(year)} lines, last {year[-1]!r}")
for fmt in ("tsv", "csv", "json", "text"):
    records = output("--date", "2026-01-01", "--lat", "40", "--lon", "-75", "--tz", "UTC",
                     "--days", "3", "--events", "--format", fmt)
    dates = lambda t: len({line.split(",")[0].split("\t")[0] for line in t.splitlines()[1:]})
    count = {"tsv": dates, "csv": dates, "json": lambda t: len(json.loads(t)["days"]),
             "text": lambda t: t.count("  model ")}[fmt]
    check(count(records) == 3, f"--events --format {fmt}: {records!r}")

# Today's date on the zone's clock when --date is not given, with the clock library preloaded
# into the program (the faketime wrapper's semaphore clashes with other tests running at once).
FAKETIME_LIBRARY = sorted(glob.glob("/usr/lib/*/faketime/libfaketime.so.1"))
if FAKETIME_LIBRARY:
    env = {**os.environ, "TZ": "UTC", "LD_PRELOAD": FAKETIME_LIBRARY[0],
           "FAKETIME": "@2026-12-25 03:00:00", "FAKETIME_DONT_FAKE_MONOTONIC": "1",
           "ASAN_OPTIONS": ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                  "verify_asan_link_order=0"]))}
    result = run("--lat", "40", "--lon", "-75", "--tz", "America/New_York", "--events",
                 "--format", "csv", env=env)
    check(result.stdout.splitlines()[1:2] and result.stdout.splitlines()[1].startswith(
        "2026-12-24,"), f"today in New York at 03:00 UTC: {result.stdout!r} {result.stderr!r}")
    result = run("--lat", "40", "--lon", "-75", "--tz", "Asia/Tokyo", "--date", "today",
                 "--events", "--format", "csv", env=env)
    check(result.stdout.splitlines()[1:2] and result.stdout.splitlines()[1].startswith(
        "2026-12-25,"), f"today in Tokyo at 03:00 UTC: {result.stdout!r} {result.stderr!r}")

# Bad options: one line on standard error naming the option and quoting the bounds, no
# control byte of the argument, nothing on standard output.
PLACE = ["--lat", "1", "--lon", "0"]
for args, message in [
        (["--lat", "91", "--lon", "0"], "--lat: expected degrees from -90 to 90, got '91'"),
        (["--lat", "\x1b]2;PWNED\x07", "--lon", "0"],
         "--lat: expected degrees from -90 to 90, got '\\x1b]2;PWNED\\x07'"),
        (["--lat", "--lon", "-75"], "--lat: expected a value after it"),
        (["--dms", "--lat", "89.7000", "--lon", "0"],
         "--lat: expected DD.MMSS from -89.999999 to 89.999999 with minutes below 60 (or with N or "
         "S), got '89.7000'"),
        (["--lat", "nan", "--lon", "0"], "--lat: expected degrees from -90 to 90, got 'nan'"),
        (["--lat", "1", "--lon", "0x1A"], "--lon: expected degrees from -180 to 180, got '0x1A'"),
        (PLACE + ["--date", "1799-12-31"],
         "--date: expected a date from 1800-01-01 to 2199-12-31 for --model modern, got "
         "'1799-12-31'"),
        (PLACE + ["--date", "1900-12-31", "--model", "1987"],
         "--date: expected a date from 1901-01-01 to 2099-12-31 for --model 1987, got "
         "'1900-12-31'"),
        (PLACE + ["--date", "1997-02-29"],
         "--date: expected a date YYYY-MM-DD or today, got '1997-02-29'"),
        (PLACE + ["--format", "x"],
         "--format: expected one of text, tsv, csv, json, svg or page, got 'x'"),
        (PLACE + ["--format", "page"],
         "--format: expected --model 1987 with the page format, got 'page'"),
        (PLACE + ["--model", "1987", "--pressure", "900"],
         "--pressure: expected --model modern, which takes it; the 1987 model has no altitude, "
         "atmosphere or delta T"),
        (PLACE + ["--events", "--format", "svg"],
         "--events: expected a format with event records (text, tsv, csv or json), got 'svg'"),
        (PLACE + ["--tz", "+15:00"],
         "--tz: expected an offset from -14:00 to +14:00 written +HH:MM or -HH:MM, got '+15:00'"),
        (PLACE + ["--step", "5", "--step", "5"], "--step: given twice"),
        (PLACE + ["--bogus"], "--bogus: unknown option (see --help)")]:
    result = run(*args)
    check(result.returncode == 2 and result.stdout == ""
          and result.stderr == f"heliotab-table: {message}\n",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")

# Write errors: a full device, and a closed pipe while SIGPIPE is ignored, end with 74 and one
# line; with SIGPIPE at its default a closed pipe ends the program by that signal, quietly.
with open("/dev/full", "w") as full:
    result = run("--date", "1987-06-21", *PLACE, stdout=full)
check(result.returncode == 74
      and result.stderr == "heliotab-table: write error: No space left on device\n",
      f"/dev/full: status {result.returncode}, stderr {result.stderr!r}")
for action, expected_status, expected_error in (
        (signal.SIG_IGN, 74, "heliotab-table: write error: Broken pipe\n"),
        (signal.SIG_DFL, -signal.SIGPIPE, "")):
    process = subprocess.Popen([TABLE, "--date", "1987-01-01", *PLACE, "--days", "1000"],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGPIPE, action))
    process.stdout.close()
    status = process.wait(timeout=60)
    error = process.stderr.read().decode()
    check(status == expected_status and error == expected_error,
          f"closed pipe, SIGPIPE {action}: status {status}, stderr {error!r}")

# --help, -h and --version answer alone, whatever else is given (repeated, bad or unknown
# options too): the first of them on the line answers.
for args in (["--help"], ["-h"], ["--version"], ["--help", "--help"], ["--version", "--help"],
             ["--lat", "91", "--lat", "92", "--bogus", "-h"]):
    result = run(*args)
    check(result.returncode == 0 and result.stdout.startswith(
        "heliotab-table " if args[0] == "--version" else "Usage: heliotab-table"), f"{args}")

# The bounds the usage text gives are the bounds enforced: each end is taken, and a step past
# it is refused with a message quoting the same bounds.
usage_words = " ".join(output("--help").split())
BASE = {"--date": "2000-01-01", "--lat": "10", "--lon": "10", "--tz": "UTC"}
for option in ["--lat", "--lon", "--step", "--altitude", "--pressure", "--temperature",
               "--delta-t"]:
    found = re.search(re.escape(option) + r" [A-Z]+ [^-]*?; from (-?[\d.]+) to (-?[\d.]+)",
                      usage_words)
    check(found is not None, f"usage: no bounds for {option}")
    if not found:
        continue
    lowest, highest = found.group(1), found.group(2)
    others = [word for name, value in BASE.items() if name != option for word in (name, value)]
    for value, taken in [(lowest, True), (highest, True),
                         (f"{float(lowest) - 1e-3:.4f}", False),
                         (f"{float(highest) + 1e-3:.4f}", False)]:
        result = run(*others, "--events", option, value)
        if taken:
            check(result.returncode == 0, f"{option} {value}: refused: {result.stderr!r}")
        else:
            check(result.returncode == 2 and f"from {lowest} to {highest}, got '{value}'"
                  in result.stderr, f"{option} {value}: {result.returncode} {result.stderr!r}")

# The manual page's OPTIONS list the options the usage text lists, in the same order.
if len(sys.argv) > 2:
    usage = output("--help")
    listed = re.findall(r"^  (?:-h, )?(--[a-z-]+)", usage, re.MULTILINE)
    with open(sys.argv[2], encoding="utf-8") as page:
        manual = page.read()
    section = manual.split(".SH OPTIONS", 1)[1].split(".SH ", 1)[0]
    items = re.findall(r"^\.TP\n\.B[IR]? (.*)$", section, re.MULTILINE)
    documented = [re.findall(r"\\-\\-[a-z\\-]+", item)[-1].replace("\\-", "-")
                  for item in items]
    check(documented == listed, f"manual page options {documented}, usage {listed}")

    # The manual page's SYNOPSIS names the usage synopsis's options in its order, with the same
    # choices for each value that is one of a few words.
    def synopsis_words(text):
        words = []
        for line in text.replace("\\-", "-").splitlines():
            macro, _, rest = line.partition(" ")
            args = shlex.split(rest)
            words.append(("".join(args) if macro in (".RB", ".BR", ".IR", ".RI") else " ".join(args)))
        return " ".join(words)
    manual_synopsis = synopsis_words(manual.split(".SH SYNOPSIS", 1)[1].split(".SH ", 1)[0])
    usage_synopsis = " ".join(usage.split("\n\n", 1)[0].split())
    choice = r"(--[a-z-]+) ([a-z0-9]+(?:\|[a-z0-9]+)+)"
    for name, text in [("options", r"--[a-z-]+"), ("choices", choice)]:
        in_manual = re.findall(text, manual_synopsis)
        in_usage = re.findall(text, usage_synopsis)
        check(in_manual == in_usage, f"SYNOPSIS {name} {in_manual}, usage {in_usage}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
