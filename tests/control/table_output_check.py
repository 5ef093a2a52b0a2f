"""heliotab-table from outside: each format parsed back by a real parser and checked against
the others, the polar states, bad options and write errors.

Usage: table_output_check.py <path to heliotab-table>
"""
import csv
import io
import json
import signal
import subprocess
import sys

TABLE = sys.argv[1]
KEYS = ["date", "gmt", "zone_time", "solar_time", "elevation", "azimuth"]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args, stdout=subprocess.PIPE):
    return subprocess.run([TABLE, *args], stdout=stdout, stderr=subprocess.PIPE, text=True,
                          timeout=60)


def output(*args):
    result = run(*args)
    check(result.returncode == 0 and result.stderr == "",
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")
    return result.stdout


# Across a leap day and midnight east of Greenwich, every 40 minutes from 01:00 to 23:00.
REQUEST = ["--date", "1996-02-28", "--days", "3", "--lat", "59.9N", "--lon", "30.3E",
           "--from", "01:00", "--to", "23:00", "--step", "40"]

days = json.loads(output(*REQUEST, "--format", "json"))
check(isinstance(days, list) and len(days) == 3, "json: three days make an array of three")
check([d["date"] for d in days] == ["1996-02-28", "1996-02-29", "1996-03-01"],
      "json: the dates of the days")
for day in days:
    check(set(day) == {"date", "latitude", "longitude", "zone_hours", "sunrise", "sunset",
                       "polar", "rows"}, f"json: day keys {sorted(day)}")
    check(day["latitude"] == 59.9 and day["longitude"] == 30.3 and day["zone_hours"] == 2,
          f"json: place and zone {day['latitude']} {day['longitude']} {day['zone_hours']}")
    check(day["polar"] is None and len(day["sunrise"]) == 8 and day["sunrise"] < day["sunset"],
          f"json: sunrise {day['sunrise']} and sunset {day['sunset']}")
    check(len(day["rows"]) == 34, f"json: {len(day['rows'])} rows, expected 34")
    for row in day["rows"]:
        check(list(row) == KEYS, f"json: row keys {list(row)}")
        check(isinstance(row["elevation"], float) and isinstance(row["azimuth"], float),
              f"json: numbers {row}")
    check(day["rows"][0]["zone_time"] == "1:00" and day["rows"][-1]["zone_time"] == "23:00",
          "json: the rows run from --from to --to")
json_rows = [row for day in days for row in day["rows"]]

csv_rows = list(csv.reader(io.StringIO(output(*REQUEST, "--format", "csv"))))
tsv_rows = [line.split("\t") for line in output(*REQUEST, "--format", "tsv").splitlines()]
check(csv_rows[0] == KEYS and tsv_rows[0] == KEYS, "csv and tsv: the header row")
check(csv_rows == tsv_rows, "csv and tsv hold the same cells")
check(len(csv_rows) - 1 == len(json_rows), "csv and json: as many rows")
for cells, row in zip(csv_rows[1:], json_rows):
    check(cells[:4] == [row[k] for k in KEYS[:4]], f"csv {cells} against json {row}")
    check(float(cells[4]) == row["elevation"] and float(cells[5]) == row["azimuth"],
          f"csv {cells} against json {row}")

text_lines = output(*REQUEST).splitlines()
text_rows = [line.split() for line in text_lines if line[:4].isdigit() and ":" in line[10:20]]
check(text_rows == [cells for cells in tsv_rows[1:]], "text: the same rows as tsv")
check(text_lines[0].startswith("1996-02-28  59.9000N 30.3000E  zone GMT+2  sunrise "),
      f"text: header {text_lines[0]!r}")

# A polar day and a polar night: one object each, no crossing, rows all the same.
for date, polar, sign in [("1987-06-21", "day", 1), ("1987-12-21", "night", -1)]:
    day = json.loads(output("--date", date, "--lat", "80", "--lon", "-10", "--format", "json"))
    check(isinstance(day, dict) and day["polar"] == polar and day["sunrise"] is None
          and day["sunset"] is None, f"json polar {polar}: {day['polar']} {day['sunrise']}")
    check(len(day["rows"]) == 97 and all(sign * r["elevation"] > 0 for r in day["rows"]),
          f"json polar {polar}: the rows")
    text = output("--date", date, "--lat", "80", "--lon", "-10")
    check(f"sunrise none  sunset none (the sun stays {'up' if sign > 0 else 'down'})"
          in text.splitlines()[0], f"text polar {polar}: {text.splitlines()[0]!r}")

# The year of the bench: every quarter hour of 365 days. The last row, 24:00 on 31 December,
# is the zone's 0:00 of the next day, as the page writes it there.
year = output("--date", "1987-01-01", "--lat", "40", "--lon", "-75", "--days", "365",
              "--format", "tsv").splitlines()
check(len(year) == 1 + 365 * 97 and year[-1].startswith("1988-01-01\t5:00\t0:00\t"),
      f"the year: {len(year)} lines, last {year[-1]!r}")

# Bad options: one line on standard error naming the option, nothing on standard output.
for args, option in [(["--date", "1987-06-21", "--lat", "91", "--lon", "0"], "--lat"),
                     (["--date", "1997-02-29", "--lat", "1", "--lon", "0"], "--date"),
                     (["--date", "1987-06-21", "--lat", "1", "--lon", "0", "--format", "x"],
                      "--format"),
                     (["--lat", "1", "--lon", "0"], "--date"),
                     (["--date", "1987-06-21", "--lat", "1", "--lon", "0", "--bogus"],
                      "--bogus")]:
    result = run(*args)
    lines = result.stderr.splitlines()
    check(result.returncode == 2 and result.stdout == "" and len(lines) == 1
          and lines[0].startswith(f"heliotab-table: {option}: "),
          f"{args}: status {result.returncode}, stderr {result.stderr!r}")

# Write errors: a full device, and a closed pipe while SIGPIPE is ignored, end with 74 and one
# line; with SIGPIPE at its default a closed pipe ends the program by that signal, quietly.
with open("/dev/full", "w") as full:
    result = run("--date", "1987-06-21", "--lat", "1", "--lon", "0", stdout=full)
check(result.returncode == 74
      and result.stderr == "heliotab-table: write error: No space left on device\n",
      f"/dev/full: status {result.returncode}, stderr {result.stderr!r}")
for action, expected_status, expected_error in (
        (signal.SIG_IGN, 74, "heliotab-table: write error: Broken pipe\n"),
        (signal.SIG_DFL, -signal.SIGPIPE, "")):
    process = subprocess.Popen([TABLE, "--date", "1987-01-01", "--lat", "1", "--lon", "0",
                                "--days", "1000"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE,
                               preexec_fn=lambda: signal.signal(signal.SIGPIPE, action))
    process.stdout.close()
    status = process.wait(timeout=60)
    error = process.stderr.read().decode()
    check(status == expected_status and error == expected_error,
          f"closed pipe, SIGPIPE {action}: status {status}, stderr {error!r}")

for args in (["--help"], ["--version"]):
    result = run(*args)
    check(result.returncode == 0 and result.stdout.startswith(
        "Usage: heliotab-table" if args == ["--help"] else "heliotab-table "), f"{args}")

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
