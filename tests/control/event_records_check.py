"""heliotab-table's events read back by Python's own parsers (csv, json, datetime.fromisoformat)
over whole years at awkward places and zones: every record has its header's cells, one value of
one type each; the json has one shape whatever --days and --events; an absent event is an empty
time with its reason's code; text events on a clock-change day carry their offset.

Usage: event_records_check.py <path to heliotab-table>
"""
import csv
import io
import json
import subprocess
import sys
from datetime import date, datetime

TABLE = sys.argv[1]
KINDS = ["astronomical_dawn", "nautical_dawn", "civil_dawn", "blue_hour_morning_start",
         "blue_hour_morning_end", "golden_hour_morning_start", "sunrise",
         "golden_hour_morning_end", "solar_noon", "golden_hour_evening_start", "sunset",
         "golden_hour_evening_end", "blue_hour_evening_start", "blue_hour_evening_end",
         "civil_dusk", "nautical_dusk", "astronomical_dusk", "solar_midnight"]
PASSAGES = {"solar_noon", "solar_midnight"}
LEVELS = {"astronomical_dawn": -18, "nautical_dawn": -12, "civil_dawn": -6,
          "blue_hour_morning_start": -6, "blue_hour_morning_end": -4,
          "golden_hour_morning_start": -4, "golden_hour_morning_end": 6,
          "golden_hour_evening_start": 6, "golden_hour_evening_end": -4,
          "blue_hour_evening_start": -4, "blue_hour_evening_end": -6, "civil_dusk": -6,
          "nautical_dusk": -12, "astronomical_dusk": -18, "sunrise": -0.8333, "sunset": -0.8333}
CODES = {"polar_day", "polar_night", "no_night_at_level", "no_day_at_level", "not_this_date"}
HEADER = ["date", "event", "level", "time", "utc", "elevation", "absence", "day_length"]
ANGLES = ["--angle", "10", "--angle", "-3"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def output(*args):
    result = subprocess.run([TABLE, *args], capture_output=True, text=True, timeout=120)
    check(result.returncode == 0 and result.stderr == "",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")
    return result.stdout


probe = subprocess.run([TABLE, "--lat", "0", "--lon", "0", "--tz", "Europe/London", "--events"],
                       capture_output=True, text=True)
if probe.returncode != 0 and "no time-zone database" in probe.stderr:
    print("skip: this heliotab-table has no time-zone database")
    sys.exit(77)


def check_record(record, what):
    """One long-form record: each cell one value of its column's type."""
    check(len(record) == len(HEADER), f"{what}: {len(record)} cells {record}")
    if len(record) != len(HEADER):
        return None
    cells = dict(zip(HEADER, record))
    day = date.fromisoformat(cells["date"])
    kind = cells["event"]
    check(kind in KINDS or kind in ("angle_rising", "angle_setting"), f"{what}: event {kind!r}")
    if kind in PASSAGES:
        check(cells["level"] == "", f"{what}: a passage with a level {cells}")
    else:
        level = float(cells["level"])
        check(kind not in LEVELS or level == LEVELS[kind], f"{what}: {kind} at level {level}")
    if cells["time"]:
        time = datetime.fromisoformat(cells["time"])
        utc = datetime.fromisoformat(cells["utc"])
        check(time.utcoffset() is not None and time == utc and cells["utc"].endswith("Z"),
              f"{what}: {cells['time']} is not {cells['utc']}")
        check(time.date() == day, f"{what}: {kind} at {cells['time']} is not on {day}")
        elevation = float(cells["elevation"])
        check(kind in PASSAGES or elevation == float(cells["level"]),
              f"{what}: {kind} elevation {elevation}")
        check(cells["absence"] == "", f"{what}: a time and a reason {cells}")
    else:
        check(cells["utc"] == "" and cells["elevation"] == "" and cells["absence"] in CODES,
              f"{what}: an absent event {cells}")
    check(0 <= int(cells["day_length"]) <= 25 * 3600, f"{what}: day length {cells}")
    return cells


def check_year(place, what):
    args = [*place, "--days", "365", "--events", *ANGLES]
    text = output(*args, "--format", "csv")
    records = list(csv.reader(io.StringIO(text)))
    tsv = list(csv.reader(io.StringIO(output(*args, "--format", "tsv")), delimiter="\t"))
    check(records == tsv, f"{what}: csv and tsv hold different cells")
    check(records[0] == HEADER, f"{what}: header {records[0]}")
    by_date = {}
    for number, record in enumerate(records[1:], 2):
        cells = check_record(record, f"{what} line {number}")
        if cells:
            by_date.setdefault(cells["date"], []).append(cells)
    check(len(by_date) == 365, f"{what}: {len(by_date)} dates")
    for day, cells in by_date.items():
        kinds = list(dict.fromkeys(c["event"] for c in cells))
        check(kinds == KINDS + ["angle_rising", "angle_setting"], f"{what} {day}: kinds {kinds}")
        angles = [c["level"] for c in cells if c["event"].startswith("angle_")]
        check(sorted(set(angles)) == ["-3.0000", "10.0000"], f"{what} {day}: angles {angles}")
        check(len({c["day_length"] for c in cells}) == 1, f"{what} {day}: day lengths")
        # Blue hour ends where golden hour starts, and starts at civil dawn.
        first = {}
        for c in cells:
            first.setdefault(c["event"], c["time"])
        check(first["civil_dawn"] == first["blue_hour_morning_start"]
              and first["blue_hour_morning_end"] == first["golden_hour_morning_start"]
              and first["golden_hour_evening_end"] == first["blue_hour_evening_start"]
              and first["blue_hour_evening_end"] == first["civil_dusk"],
              f"{what} {day}: blue and golden hour do not meet")
    return by_date


# 10 N on a clock twelve hours ahead: each evening's events fall early on the zone's date, and
# on some dates the transit falls on neither side of a midnight.
tropic = check_year(["--lat", "10", "--lon", "0", "--tz", "+12:00", "--date", "2026-01-01"],
                    "10 N at +12:00")
missing = [d for d, cells in tropic.items()
           for c in cells if c["event"] == "solar_noon" and c["absence"] == "not_this_date"]
check(len(missing) >= 1, "10 N at +12:00: no date without a transit")
# 78 N: polar day and night, and their edges.
arctic = check_year(["--lat", "78", "--lon", "15", "--tz", "Europe/Oslo", "--date", "2026-01-01"],
                    "78 N")
reasons = {c["absence"] for cells in arctic.values() for c in cells}
check({"polar_day", "polar_night", "no_night_at_level", "no_day_at_level"} <= reasons,
      f"78 N: reasons {reasons}")
check({arctic["2026-06-21"][0]["day_length"], arctic["2026-12-21"][0]["day_length"]}
      == {"86400", "0"}, "78 N: the solstices' day lengths")
# A clock that changes twice a year: a 23-hour and a 25-hour date; one that changes by half an
# hour; and the polar seasons of the south on a clock of its own.
for place, what in [
        (["--lat", "51.5", "--lon", "0", "--tz", "Europe/London", "--date", "2026-01-01"], "London"),
        (["--lat", "-31.55", "--lon", "159.08", "--tz", "Australia/Lord_Howe", "--date",
          "2027-01-01"], "Lord Howe"),
        (["--lat", "-69", "--lon", "76", "--tz", "Antarctica/Davis", "--date", "2029-01-01"],
         "69 S")]:
    check_year(place, what)

# A date the clock skips (Apia went from 29 to 31 December 2011): no record, no json day, and a
# note that names it, whatever the format.
APIA = ["--lat", "-13.83", "--lon", "-171.76", "--tz", "Pacific/Apia", "--date", "2011-12-29",
        "--days", "3", "--events", *ANGLES]
for fmt in ("text", "csv", "tsv", "json"):
    result = subprocess.run([TABLE, *APIA, "--format", fmt], capture_output=True, text=True)
    if fmt == "json":
        dates = [d["date"] for d in json.loads(result.stdout)["days"]]
    elif fmt == "text":
        dates = [line[:10] for line in result.stdout.splitlines() if line[:4] == "2011"]
    else:
        dates = sorted({r[0] for r in csv.reader(io.StringIO(result.stdout),
                                                 delimiter="\t" if fmt == "tsv" else ",")}
                       - {"date"})
    check(result.returncode == 0 and dates == ["2011-12-29", "2011-12-31"]
          and result.stderr == "heliotab-table: 2011-12-30 does not exist on the clock of "
          "Pacific/Apia, which skips it\n", f"Apia {fmt}: {dates} {result.stderr!r}")


# The json: one shape for one date, two dates and --events.
def shape(value):
    if isinstance(value, dict):
        return {k: shape(v) for k, v in value.items()}
    if isinstance(value, list):
        return [shape(value[0])] if value else []
    return type(value).__name__


PLACE = ["--lat", "78", "--lon", "15", "--tz", "Europe/Oslo", "--date", "2026-04-20"]
runs = {name: json.loads(output(*PLACE, *extra, "--format", "json")) for name, extra in [
    ("one date", []), ("two dates", ["--days", "2"]), ("events", ["--events"]),
    ("events and angles", ["--events", "--days", "3", *ANGLES])]}
for name, run in runs.items():
    check(list(run) == ["place", "model", "zone", "zone_source", "zone_source_detail", "days"],
          f"json {name}: keys {list(run)}")
    check(run["place"] == {"latitude": 78.0, "longitude": 15.0, "altitude": 0.0, "name": None,
                          "elevation": None, "from": "command line"}
          and run["zone"] == "Europe/Oslo" and run["model"] == "modern", f"json {name}: {run}")
    for day in run["days"]:
        check(list(day) == ["date", "offsets", "events", "angles", "day_length", "rows"],
              f"json {name}: day keys {list(day)}")
        check(list(day["events"]) == KINDS, f"json {name}: events {list(day['events'])}")
        check(isinstance(day["day_length"], int), f"json {name}: day length {day['day_length']}")
        events = list(day["events"].values()) + [a[w] for a in day["angles"]
                                                 for w in ("rising", "setting")]
        for event in events:
            check(list(event) == ["times", "elevations", "absence"]
                  and len(event["times"]) == len(event["elevations"])
                  and (event["absence"] is None) == bool(event["times"])
                  and (event["absence"] is None or event["absence"] in CODES)
                  and all(isinstance(e, float) for e in event["elevations"])
                  and all(datetime.fromisoformat(t).utcoffset() is not None
                          for t in event["times"]), f"json {name}: event {event}")
        for angle in day["angles"]:
            check(list(angle) == ["level", "rising", "setting"]
                  and isinstance(angle["level"], float), f"json {name}: angle {angle}")
# The same keys at every level, wherever there are values to compare.
days = runs["one date"]["days"] + runs["two dates"]["days"] + runs["events"]["days"]
check(len({json.dumps(shape({k: v for k, v in d.items() if k != "rows"})) for d in days}) == 1,
      "json: the days' shapes differ")
check(runs["events"]["days"][0]["rows"] == [] and len(runs["one date"]["days"][0]["rows"]) == 96,
      "json: the rows")
check([a["level"] for a in runs["events and angles"]["days"][0]["angles"]] == [10.0, -3.0],
      "json: the angles in the order given")
# The 1987 model: the same keys, null for the kinds its formulas do not give.
old = json.loads(output("--lat", "40", "--lon", "-75", "--date", "1987-06-21", "--model", "1987",
                        "--events", "--format", "json"))
old_events = old["days"][0]["events"]
check(list(old_events) == KINDS and [k for k, v in old_events.items() if v] == ["sunrise", "sunset"]
      and old["days"][0]["day_length"] is None, f"1987: {old_events}")

# Text: on the dates the clocks change, each event's time carries its offset.
LONDON = ["--lat", "51.5", "--lon", "0", "--tz", "Europe/London"]
LORD_HOWE = ["--lat", "-31.55", "--lon", "159.08", "--tz", "Australia/Lord_Howe"]
for place, day, offsets in [(LONDON, "2026-03-29", ("+00:00", "+01:00")),
                            (LONDON, "2026-10-25", ("+01:00", "+00:00")),
                            (LORD_HOWE, "2027-04-04", ("+11:00", "+10:30")),
                            (LORD_HOWE, "2027-10-03", ("+10:30", "+11:00"))]:
    zone = place[-1]
    lines = output(*place, "--date", day, "--events", *ANGLES).splitlines()
    check(lines[0].endswith(f"zone {zone} (given) {offsets[0]} to {offsets[1]}  model modern"),
          f"text {day}: {lines[0]!r}")
    for line in lines[1:]:
        for part in line.split("  "):
            if part.startswith("day length") or ": " in part:
                continue  # the day's length, or an event that does not happen: no clock
            words = part.split()
            clock = [i for i, w in enumerate(words) if len(w) == 8 and w[2] == ":"]
            check(clock and all(words[i + 1] in offsets for i in clock),
                  f"text {day}: {part!r} has no offset")
plain = output("--lat", "51.5", "--lon", "0", "--tz", "Europe/London", "--date", "2026-06-21",
               "--events").splitlines()
check(plain[1].startswith("sunrise 04:42:") and "+01:00" not in "\n".join(plain[1:]),
      f"text on an ordinary date: {plain[1]!r}")

# --angle: its bounds, and where it has nothing to add to.
for args, message in [
        (["--angle", "90.5"], "--angle: expected degrees from -90 to 90, got '90.5'"),
        (["--angle", "x"], "--angle: expected degrees from -90 to 90, got 'x'"),
        (["--angle", "10", "--model", "1987"],
         "--angle: expected --model modern, which searches for it; the 1987 model gives "
         "sunrise and sunset alone"),
        (["--angle", "10", "--format", "csv"],
         "--angle: expected --events, or a format whose rows carry the events (text or json), "
         "got --format csv")]:
    result = subprocess.run([TABLE, "--lat", "40", "--lon", "0", "--date", "2026-01-01", *args],
                            capture_output=True, text=True)
    check(result.returncode == 2 and result.stdout == ""
          and result.stderr == f"heliotab-table: {message}\n",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")

for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{len(failures)} failures" if failures else "ok")
sys.exit(1 if failures else 0)
