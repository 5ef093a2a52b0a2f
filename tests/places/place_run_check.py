"""heliotab-table --place, --places and the configuration file from outside: a named place on
its own clock from a machine in UTC, said in the header and the json; the candidates as tsv;
a name not found, a contradiction and bad configuration lines, each one line on standard error
with status 2 and nothing on standard output; the command line over the file.

Usage: place_run_check.py <path to heliotab-table>
"""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile

TABLE = sys.argv[1]
failures = []
config_home = tempfile.mkdtemp(prefix="heliotab-config-")
config_file = os.path.join(config_home, "heliotab", "table.conf")


def check(condition, message):
    if not condition:
        failures.append(message)


def run(*args, config=None):
    env = dict(os.environ, TZ="UTC", XDG_CONFIG_HOME=config_home)
    if config is None:
        if os.path.exists(config_file):
            os.remove(config_file)
    else:
        os.makedirs(os.path.dirname(config_file), exist_ok=True)
        with open(config_file, "w", encoding="utf-8") as out:
            out.write(config)
    return subprocess.run([TABLE, *args], capture_output=True, text=True, timeout=60, env=env)


def refused(result, expected, what):
    lines = result.stderr.splitlines()
    check(result.returncode == 2 and result.stdout == "" and len(lines) == 1 and
          lines[0].startswith("heliotab-table: ") and expected in lines[0],
          f"{what}: status {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")


# New York from a machine in UTC: New York's clock, and the header says whose.
result = run("--place", "New York", "--date", "2026-07-04", "--events")
head = result.stdout.splitlines()[0] if result.stdout else ""
check(result.returncode == 0 and head ==
      "2026-07-04  40.7143N 74.0060W  place New York City, NY, US, elevation 10 m"
      "  zone America/New_York (from the place) -04:00  model modern", f"New York: {result!r}")
check("sunrise 05:30:15 " in result.stdout and " sunset 20:30:31 " in result.stdout, f"New York's sunrise on its clock: {result.stdout!r}")

# The json names the place and its ground; the observer stays at altitude 0.
result = run("--place", "Sao Paulo, BR", "--date", "2026-07-04", "--events", "--format", "json")
whole = json.loads(result.stdout)
place = whole["place"]
check(place["name"] == "São Paulo, 27, BR" and place["elevation"] == 769 and
      place["altitude"] == 0.0 and place["from"] == "command line" and
      whole["zone"] == "America/Sao_Paulo", f"json of São Paulo: {whole}")
result = run("--place", "Sao Paulo", "--altitude", "769", "--date", "2026-07-04", "--events",
             "--format", "json")
check(json.loads(result.stdout)["place"]["altitude"] == 769.0, "--altitude still sets the observer")

# --tz wins over the place's zone.
result = run("--place", "New York", "--tz", "UTC", "--date", "2026-07-04", "--events")
check(" zone UTC (given) +00:00 " in result.stdout, f"--tz over the place: {result.stdout!r}")

# The candidates, largest first, as tsv.
result = run("--places", "Springfield")
rows = list(csv.DictReader(io.StringIO(result.stdout), delimiter="\t"))
check(result.returncode == 0 and len(rows) > 10 and
      list(rows[0]) == ["name", "region", "country", "latitude", "longitude", "zone",
                        "population"], f"--places: {result!r}")
populations = [int(row["population"]) for row in rows]
check(populations == sorted(populations, reverse=True), "--places: largest first")
check(rows and rows[0]["region"] == "MO" and rows[0]["zone"] == "America/Chicago",
      f"--places: first {rows[:1]}")

# Names not found, contradictions.
refused(run("--place", "Lndon"), "--place: no place named 'Lndon'; nearest spellings: London",
        "a misspelt name")
refused(run("--places", "Qxzqxzqxz"), "no place named 'Qxzqxzqxz', nor any near spelling",
        "no name near")
refused(run("--place", "Portland, Narnia"), "places of that name: Portland, OR, US;",
        "a country without that name")
refused(run("--place", "London", "--lat", "51"), "expected either --place or --lat and --lon",
        "--place with --lat")
refused(run("--place", "a, b, c, d"), "--place: expected a place City,", "four parts")

# The configuration file: its place and zone, said in the header; the command line over it.
result = run("--date", "2026-07-04", "--events",
             config="# home\nplace = Portland, ME, US\n")
check(result.returncode == 0 and result.stdout.startswith(
      "2026-07-04  43.6574N 70.2589W  place Portland, ME, US, elevation 19 m "
      f"(from {config_file})  zone America/New_York (from the place) -04:00"), f"the file's place: {result!r}")
result = run("--date", "2026-07-04", "--events", "--format", "json",
             config="latitude = 51.5\nlongitude = -0.13\ntz = Europe/London\n")
whole = json.loads(result.stdout)
place = whole["place"]
check(place["latitude"] == 51.5 and whole["zone"] == "Europe/London" and place["name"] is None and
      place["from"] == config_file, f"the file's coordinates: {whole}")
result = run("--lat", "10", "--lon", "10", "--date", "2026-07-04", "--events",
             config="place = Portland, ME, US\ntz = Asia/Tokyo\n")
check(result.stdout.startswith("2026-07-04  10.0000N 10.0000E  zone Asia/Tokyo (given) +09:00"),
      f"the command line's place, the file's zone: {result.stdout!r}")
result = run("--place", "Paris", "--tz", "UTC", "--date", "2026-07-04", "--events",
             config="place = Portland, ME, US\ntz = Asia/Tokyo\n")
check(result.stdout.startswith("2026-07-04  48.8534N 2.3488E  place Paris, 11, FR, elevation "
                               "42 m  zone UTC"), f"the command line over the file: {result.stdout!r}")
result = run("--model", "1987", "--format", "page", "--date", "2026-03-20", "--from", "12:00",
             "--to", "12:00", config="place = Lisboa\ntz = Asia/Tokyo\n")
check(result.returncode == 0 and
      result.stdout.startswith("2026-03-20  38.7167N 9.1333W  zone GMT+0  "),
      f"the 1987 page keeps its own clock beside the file's zone: {result!r}")
for text, expected in [
        ("place = Portland\nplace Paris\n", f"{config_file}:2: expected key = value"),
        ("latitude = 91\nlongitude = 0\n",
         f"{config_file}:1: latitude: expected degrees from -90 to 90, got '91'"),
        ("tz = Europe/Lndon\n", f"{config_file}:1: tz: expected "),
        ("place = Lndon\n", "--place: no place named 'Lndon'"),
        ("colour = red\n", f"{config_file}:1: expected a key place, latitude, longitude or tz")]:
    refused(run("--date", "2026-07-04", "--lat", "1", "--lon", "1", config=text)
            if text.startswith("tz") or text.startswith("colour")
            else run("--date", "2026-07-04", config=text), expected, f"config {text!r}")
# A configuration file that cannot be read, or that never ends, is an error, not a crash.
os.remove(config_file)
os.mkdir(config_file)
env = dict(os.environ, TZ="UTC", XDG_CONFIG_HOME=config_home)
refused(subprocess.run([TABLE, "--lat", "1", "--lon", "1"], capture_output=True, text=True,
                       timeout=60, env=env),
        f"{config_file}: the configuration file cannot be read", "a folder for the file")
os.rmdir(config_file)
os.symlink("/dev/zero", config_file)
refused(subprocess.run([TABLE, "--lat", "1", "--lon", "1"], capture_output=True, text=True,
                       timeout=60, env=env),
        "expected a configuration file of at most 64 KiB", "an endless file")
os.remove(config_file)
result = run("--help", config="colour = red\n")
check(result.returncode == 0, "--help answers whatever the file holds")

if failures:
    print("\n".join(f"FAIL: {f}" for f in failures))
    sys.exit(1)
print("ok")
