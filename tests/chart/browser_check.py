#!/usr/bin/python3
"""heliotab-table's sun-path charts laid out by a real browser: each chart of a table of places,
dates and projections is inlined in a page that headless Chromium loads; a script in the page
(measure.js) measures every text where the browser put it and writes its findings into the DOM,
which Chromium dumps. A chart passes when every text lies inside the canvas, no two texts
overlap, and no label on the plot sits on a line it does not belong to; and, where its clip would
cut it, no text is cut; every label stands nearer its own line (or its leader) than any other
and its line is drawn; every hour line and date line drawn carries its label; every legend entry
is drawn on the chart; every solstice mark has its number; every mark is drawn whole, inside its
clip, and a sunrise's or sunset's across the horizon; no two hour
lines meet end to end; the dates of a chart of several dates carry their own hours; and the
twilight bands end at their levels, with the dawn and dusk rings on their edges (measure.js
names each check). Here, beside the browser, a year chart's hour lines are read against the
table's rows ("table"): each passes the sun's place at its labelled hour, on the clock its name
gives, on every date line's date, and no other hour line passes nearer (on the cylindrical,
polar and stereographic projections, whose formulas this script knows); and no path has an hour
dot on the plot where the table puts the sun below the chart's lowest elevation ("dots").

PENDING lists the charts and checks known to fail on the program as it is, each with the fault
it shows. Their findings are printed as "pending", and do not fail the run; a pending check that
passes fails the run, so that it comes off the list. HELIOTAB_CHART_PENDING=fail (in the
environment) makes pending findings fail the run like any other.

Usage: browser_check.py PATH-TO-heliotab-table OUTPUT-FOLDER [CHART...]
With CHART names, only those charts are measured.
The charts, their pages and a screenshot of each (light and dark) go into OUTPUT-FOLDER for a
person to look at. Chromium is `chromium` on PATH, or the program HELIOTAB_CHROMIUM names.
Exit status 0 when every chart passes, 1 when one fails, 77 (skip) when there is no Chromium.
"""

import concurrent.futures
import html
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))

CHARTS = [
    ("day-40n", ["--date", "2026-06-21", "--lat", "40", "--lon", "-75", "--tz",
                 "America/New_York"]),
    ("day-51n-winter", ["--date", "2026-12-21", "--lat", "51.5", "--lon", "-0.1", "--tz",
                        "Europe/London"]),
    ("day-34s", ["--date", "2026-06-21", "--lat", "-33.9", "--lon", "18.4", "--tz",
                 "Africa/Johannesburg"]),
    ("day-equator", ["--date", "2026-03-20", "--lat", "0", "--lon", "36.8", "--tz",
                     "Africa/Nairobi"]),
    ("day-78n-polar-day", ["--date", "2026-06-21", "--lat", "78", "--lon", "15", "--tz",
                           "Arctic/Longyearbyen"]),
    ("day-78n-polar-night", ["--date", "2026-12-21", "--lat", "78", "--lon", "15", "--tz",
                             "Arctic/Longyearbyen"]),
    ("day-40n-polar", ["--date", "2026-06-21", "--lat", "40", "--lon", "-75", "--tz",
                       "America/New_York", "--projection", "polar"]),
    ("year-66n-stereographic", ["--date", "2026-06-21", "--lat", "66.6", "--lon", "25", "--tz",
                                "Europe/Helsinki", "--chart", "year", "--projection",
                                "stereographic"]),
    ("days-7", ["--date", "2026-03-18", "--days", "7", "--lat", "51.5", "--lon", "-0.1", "--tz",
                "Europe/London"]),
    ("days-7-months", ["--date", "2026-06-21", "--days", "7", "--lat", "40", "--lon", "-75",
                       "--tz", "America/New_York", "--step", "10"]),
    ("year-40n", ["--date", "2026-06-21", "--days", "365", "--lat", "40", "--lon", "-75", "--tz",
                  "America/New_York"]),
    ("year-40n-polar", ["--date", "2026-06-21", "--chart", "year", "--lat", "40", "--lon", "-75",
                        "--tz", "America/New_York", "--projection", "polar"]),
    ("year-34s", ["--date", "2026-12-21", "--chart", "year", "--lat", "-33.9", "--lon", "18.4",
                  "--tz", "Africa/Johannesburg"]),
    ("year-34s-polar", ["--date", "2026-12-21", "--chart", "year", "--lat", "-33.9", "--lon",
                        "18.4", "--tz", "Africa/Johannesburg", "--projection", "polar"]),
    ("year-40n-solar", ["--date", "2026-03-20", "--chart", "year", "--lat", "40", "--lon", "-75",
                        "--tz", "America/New_York", "--solar-time"]),
    ("year-65n", ["--date", "2026-09-01", "--chart", "year", "--lat", "65", "--lon", "25", "--tz",
                  "Europe/Helsinki"]),
    ("year-77n", ["--date", "2026-06-21", "--chart", "year", "--lat", "77", "--lon", "15", "--tz",
                  "Europe/Oslo"]),
    # Near the equator the sun passes close under the nadir at night, where a polar chart must
    # draw no step across itself.
    ("year-10n-polar-far-zone", ["--date", "2022-09-25", "--chart", "year", "--lat", "10.62",
                                 "--lon", "-9.8", "--tz", "Australia/Sydney", "--projection",
                                 "polar"]),
    ("days-3-polar-south", ["--date", "2026-01-01", "--days", "3", "--lat", "-45", "--lon",
                            "170.5", "--tz", "Pacific/Auckland", "--projection", "polar"]),
    # Where the readers' misreadings were found: the clock change at New York is year-40n.
    ("year-51n-polar", ["--date", "2026-06-21", "--chart", "year", "--lat", "51.5", "--lon",
                        "-0.1", "--tz", "Europe/London", "--projection", "polar"]),
    ("day-78n-polar-night-polar", ["--date", "2026-12-21", "--lat", "78", "--lon", "15", "--tz",
                                   "Arctic/Longyearbyen", "--projection", "polar"]),
    ("year-78n-polar", ["--date", "2026-12-21", "--chart", "year", "--lat", "78", "--lon", "15",
                        "--tz", "Arctic/Longyearbyen", "--projection", "polar"]),
    ("year-78n", ["--date", "2026-12-21", "--chart", "year", "--lat", "78", "--lon", "15",
                  "--tz", "Arctic/Longyearbyen"]),
    ("year-mcmurdo", ["--date", "2026-06-21", "--chart", "year", "--lat", "-77.85", "--lon",
                      "166.67", "--tz", "Antarctica/McMurdo"]),
    ("year-mcmurdo-polar", ["--date", "2026-06-21", "--chart", "year", "--lat", "-77.85",
                            "--lon", "166.67", "--tz", "Antarctica/McMurdo", "--projection",
                            "polar"]),
    ("year-equator", ["--date", "2026-03-20", "--chart", "year", "--lat", "0", "--lon", "36.8",
                      "--tz", "Africa/Nairobi"]),
    ("year-equator-polar", ["--date", "2026-03-20", "--chart", "year", "--lat", "0", "--lon",
                            "36.8", "--tz", "Africa/Nairobi", "--projection", "polar"]),
    ("day-10n-june", ["--date", "2026-06-21", "--lat", "10", "--lon", "-84", "--tz",
                      "America/Costa_Rica"]),
    ("year-10n-june", ["--date", "2026-06-21", "--chart", "year", "--lat", "10", "--lon", "-84",
                       "--tz", "America/Costa_Rica"]),
    ("days-7-clock-change", ["--date", "2026-03-26", "--days", "7", "--lat", "51.5", "--lon",
                             "-0.1", "--tz", "Europe/London"]),
    # The clock going back, where the later dates' paths run under the earlier ones.
    ("days-7-clock-change-autumn", ["--date", "2026-10-22", "--days", "7", "--lat", "51.5",
                                    "--lon", "-0.1", "--tz", "Europe/London"]),
    # Where the sun's path meets the horizon so flatly that its sunrise lies far from where the
    # path crosses the geometric horizon, on a round chart.
    ("year-65n-stereographic", ["--date", "2026-09-01", "--chart", "year", "--lat", "65", "--lon",
                                "25", "--tz", "Europe/Helsinki", "--projection",
                                "stereographic"]),
    # The zone's clock through its change, each part of an hour line labelled with its hour.
    ("year-40n-clock", ["--date", "2026-06-21", "--chart", "year", "--lat", "40", "--lon", "-75",
                        "--tz", "America/New_York", "--clock"]),
    # London's polar chart on the zone's clock, where the parts of neighbouring hours met.
    ("year-51n-polar-clock", ["--date", "2026-06-21", "--chart", "year", "--lat", "51.5", "--lon",
                              "-0.1", "--tz", "Europe/London", "--projection", "polar",
                              "--clock"]),
    # Skylines: one typed by hand with a building's vertical edges, one as PV tools export them
    # (counted from south, notes around the table).
    ("day-40n-skyline", ["--date", "2026-12-21", "--lat", "40", "--lon", "-75", "--tz",
                         "America/New_York", "--horizon", os.path.join(HERE, "skyline.txt")]),
    ("year-40n-skyline-polar", ["--date", "2026-06-21", "--chart", "year", "--lat", "40",
                                "--lon", "-75", "--tz", "America/New_York", "--projection",
                                "polar", "--horizon", os.path.join(HERE, "skyline.txt")]),
    ("day-51n-skyline-export", ["--date", "2026-03-20", "--lat", "51.5", "--lon", "-0.1",
                                "--tz", "Europe/London", "--projection", "polar", "--horizon",
                                os.path.join(HERE, "skyline-export.csv")]),
    ("year-40n-stereographic", ["--date", "2026-06-21", "--chart", "year", "--lat", "40",
                                "--lon", "-75", "--tz", "America/New_York", "--projection",
                                "stereographic"]),
]

# The checks that fail on the program as it is, each for the fault it shows, with the charts
# that show it. A chart whose options the program does not take yet also stands under the checks
# it fails where they are taken (seen on a build that takes them).
PENDING = {}

SVG = "{http://www.w3.org/2000/svg}"
# Options that only the chart takes, with and without a value: the rows' runs leave them out.
CHART_VALUE_OPTIONS = ("--chart", "--projection", "--horizon", "--centre", "--days", "--date")
CHART_FLAGS = ("--solar-time", "--clock", "--fit")


def rows_on(table, args, date):
    """The tsv rows of one date of the chart's place, zone, model and steps."""
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in CHART_VALUE_OPTIONS:
            skip = True
        elif arg not in CHART_FLAGS:
            kept.append(arg)
    done = subprocess.run([table] + kept + ["--date", date, "--format", "tsv"],
                          capture_output=True, timeout=60)
    if done.returncode != 0:
        raise ValueError(f"the rows of {date}: status {done.returncode}")
    lines = done.stdout.decode().splitlines()
    names = lines[0].split("\t")
    return [dict(zip(names, line.split("\t"))) for line in lines[1:]]


class Scales:
    """Where the chart puts a direction of the sky, from its root element's data attributes;
    None for a projection this check has no formula for."""

    def __init__(self, root):
        self.projection = root.get("data-projection")
        number = lambda name: float(root.get("data-" + name))
        self.lowest = number("elevation-min")
        if self.projection in ("polar", "stereographic"):
            self.cx, self.cy, self.radius = number("centre-x"), number("centre-y"), number("radius")
            self.highest = number("elevation-max") if root.get("data-elevation-max") else 90.0
        elif self.projection == "cylindrical":
            self.left, self.top = number("plot-left"), number("plot-top")
            self.width, self.height = number("plot-width"), number("plot-height")
            self.azimuth_min, self.highest = number("azimuth-min"), number("elevation-max")

    def within(self, x, y):
        """Whether a point lies on the plot, on its outer ring too."""
        if self.projection in ("polar", "stereographic"):
            return math.hypot(x - self.cx, y - self.cy) <= self.radius + 0.5
        if self.projection == "cylindrical":
            return (self.left - 0.5 <= x <= self.left + self.width + 0.5 and
                    self.top - 0.5 <= y <= self.top + self.height + 0.5)
        return True

    def points(self, azimuth, elevation):
        """The point, and on a cylindrical chart its twin at the other edge."""
        r = None
        if self.projection == "polar":
            r = (self.highest - elevation) / (self.highest - self.lowest) * self.radius
        elif self.projection == "stereographic" and self.highest == 90:
            half = lambda e: math.tan(math.radians(90 - e) / 2)
            r = half(elevation) / half(self.lowest) * self.radius
        if self.projection in ("polar", "stereographic") and r is not None:
            a = math.radians(azimuth)
            return [(self.cx + r * math.sin(a), self.cy - r * math.cos(a))]
        if self.projection == "cylindrical":
            x = self.left + (azimuth - self.azimuth_min) % 360 / 360 * self.width
            y = self.top + (self.highest - elevation) / (self.highest - self.lowest) * self.height
            return [(x, y), (x - self.width, y), (x + self.width, y)]
        return None


def distance_to_line(point, polylines):
    best = math.inf
    for points in polylines:
        for a, b in zip(points, points[1:]):
            dx, dy = b[0] - a[0], b[1] - a[1]
            length2 = dx * dx + dy * dy
            t = 0 if length2 == 0 else max(0, min(1, ((point[0] - a[0]) * dx +
                                                      (point[1] - a[1]) * dy) / length2))
            best = min(best, math.hypot(point[0] - a[0] - t * dx, point[1] - a[1] - t * dy))
        if len(points) == 1:
            best = min(best, math.hypot(point[0] - points[0][0], point[1] - points[0][1]))
    return best


OFFSET = re.compile(r"UTC([+\u2212-])(\d\d):(\d\d)")


def clock_of(group):
    """The clock an hour line is drawn on, from its name: the zone's ("zone"), a fixed offset
    in minutes east of UTC, or None for apparent solar time."""
    name = group.get("aria-label", "")
    if "solar" in name:
        return None
    found = OFFSET.search(name)
    if "standard" in name and found:
        sign = 1 if found.group(1) == "+" else -1
        return sign * (int(found.group(2)) * 60 + int(found.group(3)))
    return "zone"


def table_problems(table, args, svg):
    """A year chart's hour lines against the table's rows: each hour line passes the sun's place
    at its labelled hour, on its own clock, on every date line's date, and no other hour line
    passes nearer."""
    root = ET.fromstring(svg.encode())
    scales = Scales(root)
    hour_lines = [g for g in root.iter(SVG + "g") if "hour-line" in g.get("class", "").split()]
    dates = sorted({g.get("data-date") for g in root.iter(SVG + "g")
                    if "date-line" in g.get("class", "").split()})
    if not hour_lines or scales.points(0, 0) is None:
        return []
    lines = []
    problems = []
    for g in hour_lines:
        labels = [t.text for t in g.iter(SVG + "text") if t.text and ":" in t.text]
        hour = int(labels[0][:2]) if labels else int(g.get("data-hour"))
        if len(set(labels)) > 1:
            problems.append({"check": "table", "text": f"{g.get('aria-label')} is labelled "
                                                       f"{' and '.join(sorted(set(labels)))}"})
        polylines = [[tuple(float(v) for v in pair.split(",")) for pair in p.get("points").split()]
                     for p in g.iter(SVG + "polyline")]
        lines.append((g.get("aria-label"), hour, clock_of(g), polylines))
    for date in dates:
        rows = rows_on(table, args, date)
        for name, hour, clock, polylines in lines:
            if clock is None:
                continue
            if clock == "zone":
                row = next((r for r in rows if r["time"][11:16] == f"{hour:02d}:00"), None)
            else:
                minutes = hour * 60 - clock
                utc = f"{date}T{minutes // 60 % 24:02d}:{minutes % 60:02d}:00Z"
                row = next((r for r in rows if r["utc"] == utc and minutes in range(1440)),
                           None)
            if row is None or float(row["elevation"]) < max(0.0, scales.lowest) + 0.5:
                continue
            at = scales.points(float(row["azimuth"]), float(row["elevation"]))
            own = min(distance_to_line(p, polylines) for p in at)
            where = f"{date} {hour:02d}:00 ({row['time']})"
            if own > 1.5:
                problems.append({"check": "table", "text": f"{name} passes {own:.1f} px from the "
                                                           f"sun at {where}"})
                continue
            for other, _, _, other_lines in lines:
                d = min(distance_to_line(p, other_lines) for p in at)
                if other != name and d + 0.5 < own:
                    problems.append({"check": "table", "text": f"{other} passes nearer the sun at "
                                                               f"{where} than {name}"})
    return problems


def dot_problems(table, args, svg):
    """No hour dot where the sun stands below the chart's lowest elevation, which the chart does
    not draw: each path's dots against the table's rows of its date."""
    root = ET.fromstring(svg.encode())
    scales = Scales(root)
    lowest = scales.lowest
    problems = []
    for path in root.iter(SVG + "g"):
        if "sun-path" not in path.get("class", "").split():
            continue
        rows = None
        for dot in path.iter(SVG + "g"):
            title = dot.find(SVG + "title")
            if "hour" not in dot.get("class", "").split() or title is None:
                continue
            rows = rows or rows_on(table, args, path.get("data-date"))
            row = next((r for r in rows if r["time"][11:16] == title.text[:5]), None)
            circle = dot.find(SVG + "circle")
            if circle is not None and not scales.within(float(circle.get("cx")),
                                                        float(circle.get("cy"))):
                continue  # outside the plot, where its clip hides it
            if row is not None and float(row["elevation"]) < lowest - 0.01:
                problems.append({"check": "dots", "text": f"{path.get('aria-label')}: a dot at "
                                 f"{title.text}, where the sun is at {row['elevation']} degrees, "
                                 f"below the chart's {lowest:g}"})
    return problems


def chromium():
    named = os.environ.get("HELIOTAB_CHROMIUM")
    if named:
        return named if os.access(named, os.X_OK) else None
    return shutil.which("chromium")


def chromium_command(program, profile):
    command = [program, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--disable-quic", "--hide-scrollbars", f"--user-data-dir={profile}"]
    # Chromium's sandbox refuses to start as root; as anybody else it stays on.
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def page_of(svg, script):
    body = svg.split("?>", 1)[1] if svg.startswith("<?xml") else svg
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>body{margin:0}</style>"
            "</head><body>" + body + "<pre id=\"result\"></pre><script>" + script +
            "</script></body></html>\n")


def measure(browser, name, args, table, folder):
    done = subprocess.run([table] + args + ["--format", "svg"], capture_output=True, timeout=60)
    if done.returncode != 0:
        return name, [{"check": "status", "text": f"status {done.returncode}: "
                       f"{done.stderr.decode(errors='replace')}"}], None
    svg = done.stdout.decode()
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(svg)
    with open(os.path.join(HERE, "measure.js"), encoding="utf-8") as f:
        script = f.read()
    page = os.path.join(folder, name + ".html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(page_of(svg, script))
    height = int(float(re.search(r'<svg[^>]* height="([\d.]+)"', svg).group(1))) + 1
    url = "file://" + page
    results = {}
    with tempfile.TemporaryDirectory() as profile:
        for scheme in ("light", "dark"):
            common = chromium_command(browser, os.path.join(profile, scheme))
            if scheme == "dark":
                common.append("--blink-settings=preferredColorScheme=0")
            dumped = subprocess.run(common + ["--dump-dom", url], capture_output=True,
                                    timeout=90)
            found = re.search(r'<pre id="result">(.*?)</pre>', dumped.stdout.decode())
            if not found or not found.group(1):
                return name, [{"check": "result", "text": f"{scheme}: the page wrote no result "
                               f"(status {dumped.returncode})"}], None
            results[scheme] = json.loads(html.unescape(found.group(1)))
            subprocess.run(common + [f"--screenshot={os.path.join(folder, name)}-{scheme}.png",
                                     f"--window-size=1000,{height}", url],
                           capture_output=True, timeout=90)
    problems = list(results["light"]["problems"])
    try:
        problems += table_problems(table, args, svg) + dot_problems(table, args, svg)
    except (ValueError, KeyError, ET.ParseError) as e:
        problems.append({"check": "table", "text": f"{type(e).__name__}: {e}"})
    if results["light"]["page"] == results["dark"]["page"]:
        problems.append({"check": "scheme",
                         "text": f"the page is {results['light']['page']} in both schemes"})
    return name, problems, results["light"]


def main():
    if len(sys.argv) < 3:
        print("usage: browser_check.py PATH-TO-heliotab-table OUTPUT-FOLDER [CHART...]",
              file=sys.stderr)
        return 2
    table, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    chosen = [(name, args) for name, args in CHARTS if not sys.argv[3:] or name in sys.argv[3:]]
    unknown = set(sys.argv[3:]) - {name for name, _ in CHARTS}
    if unknown:
        print(f"no such chart: {', '.join(sorted(unknown))}", file=sys.stderr)
        return 2
    browser = chromium()
    if browser is None:
        print("skip: no chromium on PATH (Debian package chromium) and no HELIOTAB_CHROMIUM")
        return 77
    os.makedirs(folder, exist_ok=True)
    strict = os.environ.get("HELIOTAB_CHART_PENDING") == "fail"
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(measure, browser, name, args, table, folder) for name, args in chosen]
        for job in jobs:
            name, problems, result = job.result()
            pending = {check for check, (_, charts) in PENDING.items() if name in charts}
            passing = []
            if not strict:
                held = [p for p in problems if p["check"] in pending]
                problems = [p for p in problems if p["check"] not in pending]
                for check in sorted(pending):
                    found = [p["text"] for p in held if p["check"] == check]
                    if found:
                        print(f"pending: {name}: {check}: {len(found)} found, the first: "
                              f"{found[0].strip()}")
                    elif result is not None:
                        passing.append(check)
                        print(f"FAIL: pending check passes now, take it off PENDING: {name}: {check}")
            if passing and not problems:
                failed += 1
            if problems:
                failed += 1
                counts = {}
                for problem in problems:
                    counts[problem["check"]] = counts.get(problem["check"], 0) + 1
                print(f"FAIL: {name}: " + ", ".join(f"{c} {n}" for c, n in counts.items()))
                for problem in problems[:20]:
                    print(f"    {problem['check']}: {problem['text']}")
            elif result is not None:
                print(f"ok: {name}: {result['texts']} texts, {result['labels']} labels, "
                      f"{result['segments']} line steps")
    print(f"charts, pages and screenshots in {folder}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
