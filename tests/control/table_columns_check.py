"""heliotab-table's --columns and --above from outside: the sky columns against the independent
reference (tests/almanac/fixtures/reference_sky.tsv) at its moments from 1800 to 2199; every
format writing the chosen columns in their order, with the same values; the 1987 model's
columns and its refusals; the rows --above keeps over a year.

Usage: table_columns_check.py <path to heliotab-table> <path to reference_sky.tsv>
"""
import csv
import io
import json
import subprocess
import sys
from datetime import datetime, timezone

TABLE = sys.argv[1]
SKY = ["declination", "right_ascension", "equation_of_time", "hour_angle", "zenith", "distance"]
# The modern sun against the reference, with the rounding of the written digits: degrees,
# minutes of time for the equation of time, astronomical units for the distance.
TOLERANCE = {"declination": 0.001, "right_ascension": 0.001, "equation_of_time": 0.01,
             "hour_angle": 0.001, "zenith": 0.001, "distance": 0.00002}
PLACE = ["--lat", "40", "--lon", "-75", "--tz", "-04:00"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args):
    return subprocess.run([TABLE, *args], capture_output=True, text=True, timeout=60)


def output(*args):
    result = run(*args)
    check(result.returncode == 0 and result.stderr == "",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")
    return result.stdout


def refused(args, message):
    result = run(*args)
    check(result.returncode == 2 and result.stdout == ""
          and result.stderr == f"heliotab-table: {message}\n",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")


def apart(a, b, column):
    d = a - b
    return (d + 180) % 360 - 180 if column in ("right_ascension", "hour_angle") else d


# The sky columns at the reference's own moments, place, height and ΔT.
for line in open(sys.argv[2]):
    if not line.startswith("sky"):
        continue
    fields = line.split("\t")
    moment = datetime.fromtimestamp(int(fields[1]), timezone.utc)
    clock = moment.strftime("%H:%M:%S")
    rows = list(csv.DictReader(io.StringIO(output(
        "--lat", fields[2], "--lon", fields[3], "--altitude", fields[4], "--delta-t", fields[5],
        "--tz", "UTC", "--date", moment.strftime("%Y-%m-%d"), "--from", clock, "--to", clock,
        "--format", "csv", "--columns", ",".join(SKY)))))
    check(len(rows) == 1, f"{moment}: {len(rows)} rows")
    for column, reference in zip(SKY, fields[6:12]):
        if rows:
            difference = apart(float(rows[0][column]), float(reference), column)
            check(abs(difference) <= TOLERANCE[column],
                  f"{moment} {fields[2]} {fields[3]}: {column} {rows[0][column]}, "
                  f"reference {reference}")

# Every format writes the chosen columns in the order given, with the same values.
CHOSEN = ["azimuth", "time", "declination", "distance", "hour_angle", "solar_time"]
DAY = ["--date", "2026-03-29", "--step", "120", *PLACE, "--columns", ",".join(CHOSEN)]
csv_rows = list(csv.reader(io.StringIO(output(*DAY, "--format", "csv"))))
tsv_rows = [line.split("\t") for line in output(*DAY, "--format", "tsv").splitlines()]
json_rows = json.loads(output(*DAY, "--format", "json"))["days"][0]["rows"]
text_lines = output(*DAY).splitlines()
check(csv_rows[0] == CHOSEN and tsv_rows == csv_rows, f"csv {csv_rows[:2]}, tsv {tsv_rows[:2]}")
check(len(csv_rows) == 13 and len(json_rows) == 12, f"{len(csv_rows)} csv rows")
for cells, row in zip(csv_rows[1:], json_rows):
    check(list(row) == CHOSEN, f"json keys {list(row)}")
    check(isinstance(row["time"], str) and isinstance(row["solar_time"], str)
          and all(isinstance(row[k], float) for k in ("azimuth", "declination", "distance")),
          f"json types {row}")
    check([str(row[k]) if isinstance(row[k], str) else row[k] for k in CHOSEN]
          == [cells[i] if CHOSEN[i] in ("time", "solar_time") else float(cells[i])
              for i in range(len(CHOSEN))], f"json {row}, csv {cells}")
    datetime.fromisoformat(row["time"])
    # The solar time is the hour angle read as a clock.
    h, m, s = (int(x) for x in row["solar_time"].split(":"))
    check(abs(((h * 3600 + m * 60 + s) / 240 - 180 - row["hour_angle"] + 180) % 360 - 180)
          < 0.01, f"solar time {row['solar_time']} and hour angle {row['hour_angle']}")
head = text_lines.index(next(l for l in text_lines if l.startswith(" Azimuth  Time")))
check(text_lines[head].split() == ["Azimuth", "Time", "Offset", "Declination", "Distance",
                                   "Hour", "angle", "Solar"], f"text head {text_lines[head]!r}")
for line, cells in zip(text_lines[head + 1:], csv_rows[1:]):
    words = line.split()
    check([words[0], words[3], words[4], words[5], words[6]]
          == [cells[0], cells[2], cells[3], cells[4], cells[5]]
          and cells[1][11:19] == words[1] and cells[1][19:] == words[2],
          f"text {line!r}, csv {cells}")

# Without --columns each format writes its own columns, as the same columns chosen would.
for model, fmt, columns in (
        ("modern", "csv", "time,utc,solar_time,elevation,apparent_elevation,azimuth"),
        ("modern", "json", "time,utc,solar_time,elevation,apparent_elevation,azimuth"),
        ("modern", "text", "time,solar_time,elevation,apparent_elevation,azimuth"),
        ("1987", "tsv", "time,utc,solar_time,elevation,azimuth"),
        ("1987", "text", "time,solar_time,elevation,azimuth")):
    args = ["--date", "2026-06-21", "--days", "2", "--lat", "40", "--lon", "-75",
            "--model", model, "--format", fmt]
    check(output(*args) == output(*args, "--columns", columns), f"{model} {fmt} default columns")

# The 1987 model gives the columns its formulas have, and refuses the others by name.
rows = list(csv.DictReader(io.StringIO(output(
    "--date", "1987-06-21", "--lat", "40", "--lon", "-75", "--model", "1987", "--format", "csv",
    "--columns", "time,declination,equation_of_time,hour_angle,zenith,elevation"))))
check(len(rows) == 96 and all(abs(float(r["declination"]) - 23.4) <= 0.1 for r in rows)
      and all(abs(float(r["zenith"]) + float(r["elevation"]) - 90) < 0.11 for r in rows),
      f"1987 columns {rows[:1]}")
GIVES_1987 = ("time, utc, solar_time, elevation, azimuth, declination, equation_of_time, "
              "hour_angle or zenith")
for column in ("right_ascension", "distance", "apparent_elevation"):
    refused(["--lat", "40", "--lon", "-75", "--model", "1987", "--columns", f"time,{column}"],
            f"--columns: expected a column the 1987 model gives ({GIVES_1987}), got '{column}'")
refused(PLACE + ["--columns", "time,sunrise"],
        "--columns: expected columns among time, utc, solar_time, elevation, apparent_elevation, "
        "azimuth, declination, right_ascension, equation_of_time, hour_angle, zenith or "
        "distance, got 'sunrise'")
refused(PLACE + ["--columns", "time,"],
        "--columns: expected column names separated by commas, got 'time,'")
refused(PLACE + ["--columns", "zenith,time,zenith"], "--columns: expected each column once, "
        "got 'zenith'")
refused(PLACE + ["--columns", "time", "--events"],
        "--columns: expected the rows of a data format (text, tsv, csv or json), got --events")
refused(PLACE + ["--above", "0", "--format", "svg"],
        "--above: expected the rows of a data format (text, tsv, csv or json), got --format svg")
refused(PLACE + ["--above", "90.5"], "--above: expected degrees from -90 to 90, got '90.5'")

# --above over a year: the rows kept are those written above the level, and no other.
YEAR = ["--date", "2026-01-01", "--days", "365", *PLACE, "--format", "csv",
        "--columns", "time,elevation"]
every = list(csv.DictReader(io.StringIO(output(*YEAR))))
kept = list(csv.DictReader(io.StringIO(output(*YEAR, "--above", "10"))))
check(len(every) == 35040 and kept == [r for r in every if float(r["elevation"]) > 10]
      and 10000 < len(kept) < 20000, f"--above 10: {len(kept)} of {len(every)} rows")
# A polar night keeps no rows, and the formats keep their shape.
NIGHT = ["--date", "2026-12-21", "--lat", "78", "--lon", "15", "--tz", "UTC", "--above", "0"]
check(output(*NIGHT, "--format", "csv")
      == "time,utc,solar_time,elevation,apparent_elevation,azimuth\n"
      and json.loads(output(*NIGHT, "--format", "json"))["days"][0]["rows"] == [], "polar night --above 0")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
