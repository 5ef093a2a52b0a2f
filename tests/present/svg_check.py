#!/usr/bin/python3
"""The sun-path diagram of heliotab-table, read back through an XML parser and compared with the
tsv and json of the same runs.

Usage: svg_check.py PATH-TO-heliotab-table
Exit status 0 when every check passes, 1 when one fails, 77 (skip) when the program is not
there or does not know --format svg.

How the chart maps, read from attributes of the root <svg> element (nothing here comes from the
renderer's code):
  x = data-plot-left + (azimuth - data-azimuth-min)
                       / (data-azimuth-max - data-azimuth-min) * data-plot-width
  y = data-plot-top + (data-elevation-max - elevation)
                      / (data-elevation-max - data-elevation-min) * data-plot-height
so azimuth grows to the right and elevation upwards, both linearly.
The parts of the document the checks look at:
  <g class="sun-path" data-date="YYYY-MM-DD">   one per date, in the order of the run
    <polyline class="path-piece" points="...">  the rows between wraps across north, in order
    <g class="hour"><title>H:MM</title><circle cx cy/><text>H:MM</text></g>
                                                 one per whole-hour row; the <text> only
                                                 where it covers no earlier text
    <g class="sunrise"> / <g class="sunset">     a <polygon> on the horizon, whose points' mean
                                                 x is the crossing, and the time in its
                                                 <title> and, where there is room, a <text>
  <text class="caption">                        the caption lines
"""

import csv
import io
import json
import math
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
NUMBER = re.compile(r"-?\d+(?:\.(\d+))?")
COORDINATE_ATTRIBUTES = ("points", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "width",
                         "height")


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def run(program, args):
    done = subprocess.run([program] + args, capture_output=True, timeout=60)
    return done.returncode, done.stdout, done.stderr


def output_of(program, args):
    status, out, err = run(program, args)
    expect(status == 0, f"{args}: status {status}, stderr {err.decode(errors='replace')!r}")
    return out.decode()


class Scales:
    def __init__(self, root):
        def number(name):
            value = root.get("data-" + name)
            expect(value is not None, f"root element has no data-{name}")
            return float(value)

        self.left = number("plot-left")
        self.top = number("plot-top")
        self.width = number("plot-width")
        self.height = number("plot-height")
        self.azimuth_min = number("azimuth-min")
        self.azimuth_max = number("azimuth-max")
        self.elevation_min = number("elevation-min")
        self.elevation_max = number("elevation-max")

    def azimuth(self, x):
        span = self.azimuth_max - self.azimuth_min
        return self.azimuth_min + (x - self.left) / self.width * span

    def elevation(self, y):
        span = self.elevation_max - self.elevation_min
        return self.elevation_max - (y - self.top) / self.height * span

    def tolerances(self):
        # Coordinates carry two decimals; the tsv values one.
        az = 0.05 + 0.005 / self.width * (self.azimuth_max - self.azimuth_min) + 1e-6
        el = 0.05 + 0.005 / self.height * (self.elevation_max - self.elevation_min) + 1e-6
        return az, el


def points_of(polyline):
    pairs = polyline.get("points").split()
    return [tuple(float(v) for v in pair.split(",")) for pair in pairs]


def tsv_rows(text):
    reader = csv.DictReader(io.StringIO(text), delimiter="\t")
    # The sign is taken from the text: "-0.0" is a row just below the horizon.
    # The chart labels its hours as the zone clock reads them, "5:00" or "14:00".
    return [{"zone_time": f"{int(r['time'][11:13])}:{r['time'][14:16]}",
             "elevation": float(r["elevation"]),
             "below": r["elevation"].startswith("-"), "azimuth": float(r["azimuth"])}
            for r in reader]


def json_days(text):
    parsed = json.loads(text)
    days = parsed if isinstance(parsed, list) else [parsed]
    # Each day's sunrise and sunset as the chart marks them (HH:MM:SS zone time), and the polar
    # day or night that the json names as the reason for their absence.
    for day in days:
        day["polar"] = None
        for kind in ("sunrise", "sunset"):
            event = day["events"][kind]
            day[kind] = event["times"][0][11:19] if event["times"] else None
            if not event["times"] and event["absence"] in ("polar day", "polar night"):
                day["polar"] = event["absence"].split()[1]
    return days


def wraps(rows):
    return [i for i in range(1, len(rows))
            if abs(rows[i]["azimuth"] - rows[i - 1]["azimuth"]) > 180]


def crossings(rows, rising):
    found = []
    for i in range(1, len(rows)):
        before, after = not rows[i - 1]["below"], not rows[i]["below"]
        if before != after and after == rising:
            found.append((rows[i - 1]["azimuth"], rows[i]["azimuth"]))
    return found


def within_azimuths(azimuth, bounds, tolerance):
    a, b = bounds
    if abs(a - b) > 180:  # the step runs across north
        return azimuth <= min(a, b) + tolerance or azimuth >= max(a, b) - tolerance
    return min(a, b) - tolerance <= azimuth <= max(a, b) + tolerance


def all_text(element):
    return "".join(element.itertext())


def check_document(root, text):
    expect(root.tag == SVG + "svg", f"root is {root.tag}")
    expect(root.get("viewBox"), "no viewBox")
    title = root.find(SVG + "title")
    expect(title is not None and title.text, "no <title>")
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        expect(tag not in ("script", "image", "foreignObject", "a", "style", "use"),
               f"<{tag}> in a self-contained chart")
        for name, value in element.attrib.items():
            expect("href" not in name, f"link attribute {name}")
            expect("http" not in value and "url(" not in value.replace("url(#", ""),
                   f"external reference in {name}={value!r}")
            if name in COORDINATE_ATTRIBUTES:
                for match in NUMBER.finditer(value):
                    expect(match.group(1) is None or len(match.group(1)) <= 2,
                           f"{name}={value!r} has more than 2 decimals")
    expect(root[0].tag == SVG + "title", "<title> is not the first child")
    backgrounds = [e for e in root if e.tag == SVG + "rect"]
    expect(backgrounds and backgrounds[0].get("width") == root.get("width")
           and backgrounds[0].get("fill") not in (None, "none"), "no background rectangle")
    expect("\n" not in text.split("?>", 1)[0], "XML declaration broken")


def check_day(group, rows, day, scales):
    date = day["date"]
    tol_az, tol_el = scales.tolerances()

    pieces = [p for p in group.iter(SVG + "polyline") if p.get("class") == "path-piece"]
    expect(len(pieces) == len(wraps(rows)) + 1,
           f"{date}: {len(pieces)} path pieces for {len(wraps(rows))} wraps across north")
    points = [point for piece in pieces for point in points_of(piece)]
    expect(len(points) == len(rows), f"{date}: {len(points)} points for {len(rows)} rows")
    starts = [0]
    for piece in pieces[:-1]:
        starts.append(starts[-1] + len(points_of(piece)))
    expect(starts[1:] == wraps(rows), f"{date}: pieces start at {starts}, wraps at {wraps(rows)}")
    for (x, y), row in zip(points, rows):
        az, el = scales.azimuth(x), scales.elevation(y)
        expect(abs(az - row["azimuth"]) <= tol_az and abs(el - row["elevation"]) <= tol_el,
               f"{date} {row['zone_time']}: point maps to ({az:.3f}, {el:.3f}), row has "
               f"({row['azimuth']}, {row['elevation']})")

    # In time order: a walk over a whole day has 0:00 at both ends.
    hours = [r for r in rows if r["zone_time"].endswith(":00")]
    marks = [g for g in group.iter(SVG + "g") if g.get("class") == "hour"]
    # The time is the mark's <title>; a <text> beside it, where there is room, says the same.
    labels = [g.find(SVG + "title").text for g in marks]
    for g, label in zip(marks, labels):
        shown = g.find(SVG + "text")
        expect(shown is None or shown.text == label,
               f"{date}: dot {label} labelled {'' if shown is None else shown.text}")
    expect(labels == [r["zone_time"] for r in hours],
           f"{date}: hour labels {labels}, whole hours {[r['zone_time'] for r in hours]}")
    for g, label, row in zip(marks, labels, hours):
        dot = g.find(SVG + "circle")
        az, el = scales.azimuth(float(dot.get("cx"))), scales.elevation(float(dot.get("cy")))
        expect(abs(az - row["azimuth"]) <= tol_az and abs(el - row["elevation"]) <= tol_el,
               f"{date}: the {label} dot is not on its row")

    for kind, rising in (("sunrise", True), ("sunset", False)):
        found = [g for g in group.iter(SVG + "g") if g.get("class") == kind]
        wanted = crossings(rows, rising) if day.get(kind) and not day.get("polar") else []
        expect(len(found) == len(wanted),
               f"{date}: {len(found)} {kind} marks, {len(wanted)} expected ({kind} "
               f"{day.get(kind)!r}, polar {day.get('polar')!r})")
        for g, bounds in zip(found, wanted):
            expect(day[kind] in all_text(g), f"{date}: {kind} mark without {day[kind]}")
            xs = [float(p.split(",")[0]) for p in g.find(SVG + "polygon").get("points").split()]
            az = scales.azimuth(sum(xs) / len(xs))
            expect(within_azimuths(az, bounds, tol_az),
                   f"{date}: {kind} at azimuth {az:.2f}, outside the rows {bounds}")


def check_run(program, args, expect_polar=None):
    args = args + ["--tz", "page"]
    svg_text = output_of(program, args + ["--format", "svg"])
    rows = tsv_rows(output_of(program, args + ["--format", "tsv"]))
    days = json_days(output_of(program, args + ["--format", "json"]))
    place_text = output_of(program, args + ["--format", "text"])

    root = ET.fromstring(svg_text.encode())
    check_document(root, svg_text)
    scales = Scales(root)
    expect(scales.azimuth_min == 0 and scales.azimuth_max == 360, "azimuth is not 0 to 360")
    expect(scales.elevation_max == 90, "elevation does not reach 90")
    lowest = min(r["elevation"] for r in rows)
    expect(-18 <= scales.elevation_min <= min(0.0, lowest) or
           (lowest < -18 and scales.elevation_min == -18),
           f"elevation from {scales.elevation_min}, lowest row {lowest}")
    expect(scales.elevation_min > min(0.0, lowest) - 1 or lowest < -18,
           f"elevation from {scales.elevation_min}, far below the lowest row {lowest}")

    groups = [g for g in root.iter(SVG + "g") if g.get("class") == "sun-path"]
    expect([g.get("data-date") for g in groups] == [d["date"] for d in days],
           f"paths for {[g.get('data-date') for g in groups]}, "
           f"days {[d['date'] for d in days]}")
    expect(sum(len(d["rows"]) for d in days) == len(rows), "tsv and json differ in rows")
    start = 0
    for group, day in zip(groups, days):
        check_day(group, rows[start:start + len(day["rows"])], day, scales)
        start += len(day["rows"])

    title = root.find(SVG + "title").text
    place = re.search(r"(\d+\.\d+[NS]) (\d+\.\d+[EW])", title)
    expect(place and place.group(1) in place_text and place.group(2) in place_text,
           f"title {title!r} does not give the place as the text format does")
    expect(all(d["date"] in all_text(root) for d in days), "a date is missing from the chart")
    expect("zone time = GMT" in title, f"no zone in the title {title!r}")
    caption = " ".join(all_text(t) for t in root.iter(SVG + "text")
                       if t.get("class") == "caption")
    expect(len(caption) > 0, "no caption")
    polar_days = {d["polar"] for d in days if d.get("polar")}
    if expect_polar:
        expect(polar_days == {expect_polar}, f"json says polar {polar_days}")
    for polar in ("day", "night"):
        said = f"Polar {polar}" in caption
        expect(said == (polar in polar_days), f"caption {caption!r} and polar {polar_days}")


def check_bad_options(program):
    good = ["--date", "1987-06-21", "--lat", "40", "--lon", "-75"]
    bad_runs = [
        ["--date", "1987-06-21", "--lat", "91", "--lon", "-75"],
        ["--date", "1987-02-30", "--lat", "40", "--lon", "-75"],
        good + ["--days", "0"],
        good + ["--step", "0"],
        good + ["--bogus"],
        ["--date", "1987-06-21", "--lat", "40"],
    ]
    for args in bad_runs:
        status, out, err = run(program, args + ["--format", "svg"])
        expect(status == 2, f"{args}: status {status}, not 2")
        expect(out == b"", f"{args}: wrote {len(out)} bytes on stdout")
        expect(err.strip() != b"", f"{args}: no message on stderr")


RUNS = [
    ("summer at 40 N", ["--date", "1987-06-21", "--lat", "40", "--lon", "-75"], None),
    ("winter at 40 N", ["--date", "1987-12-21", "--lat", "40", "--lon", "-75"], None),
    ("south of the equator, the sun in the north at noon",
     ["--date", "2024-06-21", "--lat", "-33.9", "--lon", "18.4"], None),
    ("east of Greenwich, a few hours only",
     ["--date", "2024-03-20", "--lat", "35.7", "--lon", "139.7", "--from", "10:00", "--to",
      "14:00"], None),
    ("midnight sun close to the polar circle, across north at night",
     ["--date", "1987-06-21", "--lat", "66", "--lon", "25"], None),
    ("polar day", ["--date", "1987-06-21", "--lat", "78", "--lon", "15"], "day"),
    ("polar night", ["--date", "1987-12-21", "--lat", "78", "--lon", "15"], "night"),
    ("several days, another step",
     ["--date", "1996-02-27", "--days", "4", "--lat", "51.5", "--lon", "0", "--step", "20"],
     None),
]


def main():
    if len(sys.argv) != 2:
        print("usage: svg_check.py PATH-TO-heliotab-table", file=sys.stderr)
        return 2
    program = sys.argv[1]
    if not (os.path.isfile(program) and os.access(program, os.X_OK)):
        print(f"skip: no program at {program}")
        return 77
    status, _, err = run(program, RUNS[0][1] + ["--format", "svg"])
    if status != 0 and b"format" in err:
        print(f"skip: {program} does not know --format svg")
        return 77
    failed = 0
    for what, args, polar in RUNS:
        try:
            check_run(program, args, polar)
            print(f"ok: {what}")
        except (CheckFailed, ET.ParseError, json.JSONDecodeError, KeyError, ValueError) as e:
            failed += 1
            print(f"FAIL: {what}: {type(e).__name__}: {e}")
    try:
        check_bad_options(program)
        print("ok: bad options give status 2 and no document")
    except CheckFailed as e:
        failed += 1
        print(f"FAIL: bad options: {e}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
