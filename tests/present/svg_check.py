#!/usr/bin/python3
"""The sun-path diagram of heliotab-table, read back through an XML parser and compared with the
tsv and json of the same runs.

Usage: svg_check.py PATH-TO-heliotab-table
Exit status 0 when every check passes, 1 when one fails, 77 (skip) when the program is not
there or does not know --format svg.

How a cylindrical chart maps, read from attributes of the root <svg> element (nothing here
comes from the renderer's code):
  x = data-plot-left + (azimuth' - data-azimuth-min)
                       / (data-azimuth-max - data-azimuth-min) * data-plot-width
  y = data-plot-top + (data-elevation-max - elevation)
                      / (data-elevation-max - data-elevation-min) * data-plot-height
where azimuth' is the azimuth plus a multiple of 360 that falls in the chart's range, so
azimuth grows to the right and elevation upwards, both linearly, and a path breaks where it
steps across the chart's edge azimuth (north in the northern hemisphere, south in the southern).
The parts of the document the checks look at:
  <g class="sun-path" data-date="YYYY-MM-DD">   one per date, in the order of the run
    <polyline class="path-piece" points="...">  the rows between steps across the edge, in order
    <g class="hour"><title>HH:MM</title><circle cx cy/><text>HH:MM</text></g>
                                                 one per whole-hour row; the <text> only
                                                 where there is room for it
    <g class="sunrise"> / <g class="sunset">     a <polygon> on the horizon, whose points' mean
                                                 x is the sun's azimuth at the event, and the
                                                 time HH:MM:SS in its <title>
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
import tempfile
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
    """The chart's mapping from the sky to drawing units, read from the root element."""

    def __init__(self, root):
        def number(name):
            value = root.get("data-" + name)
            expect(value is not None, f"root element has no data-{name}")
            return float(value)

        self.polar = root.get("data-projection") in ("polar", "stereographic")
        self.stereographic = root.get("data-projection") == "stereographic"
        expect(root.get("data-projection") in ("polar", "stereographic", "cylindrical"),
               f"projection {root.get('data-projection')!r}")
        self.elevation_min = number("elevation-min")
        if self.polar:
            self.cx, self.cy, self.radius = number("centre-x"), number("centre-y"), number("radius")
            self.elevation_max = number("elevation-max")
            # The most drawing units a degree takes anywhere on the chart.
            self.per_degree = max(self.radius_of(self.elevation_min - 1) - self.radius_of(
                self.elevation_min), self.radius / (self.elevation_max - self.elevation_min),
                self.radius * math.pi / 180)
        else:
            self.left = number("plot-left")
            self.top = number("plot-top")
            self.width = number("plot-width")
            self.height = number("plot-height")
            self.azimuth_min = number("azimuth-min")
            self.azimuth_max = number("azimuth-max")
            self.elevation_max = number("elevation-max")
            self.per_degree = max(self.width / 360,
                                  self.height / (self.elevation_max - self.elevation_min))

    def radius_of(self, elevation):
        if self.stereographic:
            return (math.tan(math.radians(90 - elevation) / 2)
                    / math.tan(math.radians(90 - self.elevation_min) / 2) * self.radius)
        return (max(0.0, self.elevation_max - elevation)
                / (self.elevation_max - self.elevation_min) * self.radius)

    def from_left(self, azimuth):
        return (azimuth - self.azimuth_min) % 360

    def xy(self, azimuth, elevation):
        if self.polar:
            # Below the outer ring, on the ring.
            r = self.radius_of(max(elevation, self.elevation_min))
            a = math.radians(azimuth)
            return self.cx + r * math.sin(a), self.cy - r * math.cos(a)
        span = self.elevation_max - self.elevation_min
        return (self.left + self.from_left(azimuth) / 360 * self.width,
                self.top + (self.elevation_max - elevation) / span * self.height)

    def azimuth_at(self, x, y):
        if self.polar:
            return math.degrees(math.atan2(x - self.cx, self.cy - y)) % 360
        return (self.azimuth_min + (x - self.left) / self.width * 360) % 360

    def off_by(self, point, row):
        """How far, in drawing units, a point lies from where the row's sky position maps."""
        x, y = self.xy(row["azimuth"], row["elevation"])
        # At the edge of a cylindrical chart both 0 and 360 degrees from the left are right.
        wrapped = abs(abs(point[0] - x) - (0 if self.polar else self.width))
        return math.hypot(min(abs(point[0] - x), wrapped), point[1] - y)

    def tolerance(self, row):
        # Coordinates carry two decimals; the tsv's angles as many as the row gives.
        return 0.008 + 0.5 * 10 ** -row["decimals"] * self.per_degree * 1.5 + 1e-6


def clip_edge(root, scales, group):
    """The elevation that the clip of a group's lines ends at: the clip's circle or the bottom
    of its rectangle, read back through the chart's mapping."""
    clipped = next((g for g in group.iter(SVG + "g") if g.get("clip-path")), None)
    expect(clipped is not None, f"{group.get('aria-label')}: its lines are not clipped")
    name = re.fullmatch(r"url\(#(.*)\)", clipped.get("clip-path")).group(1)
    shape = next(iter(next(c for c in root.iter(SVG + "clipPath") if c.get("id") == name)))
    if scales.polar:
        radius, low, high = float(shape.get("r")), scales.elevation_min, scales.elevation_max
        for _ in range(60):
            middle = (low + high) / 2
            low, high = (middle, high) if scales.radius_of(middle) > radius else (low, middle)
        return low
    bottom = float(shape.get("y")) + float(shape.get("height"))
    span = scales.elevation_max - scales.elevation_min
    return scales.elevation_max - (bottom - scales.top) / scales.height * span


def points_of(polyline):
    pairs = polyline.get("points").split()
    return [tuple(float(v) for v in pair.split(",")) for pair in pairs]


def tsv_rows(text):
    reader = csv.DictReader(io.StringIO(text), delimiter="\t")
    # The sign is taken from the text: "-0.0" is a row just below the horizon.
    return [{"zone_time": r["time"][11:16], "date": r["time"][:10],
             "utc": r["utc"], "elevation": float(r["elevation"]), "below": r["elevation"].startswith("-"),
             "azimuth": float(r["azimuth"]),
             "decimals": min(len((v.split(".") + [""])[1]) for v in (r["elevation"], r["azimuth"]))}
            for r in reader]


def json_days(text):
    days = json.loads(text)["days"]
    # Each day's sunrise and sunset as the chart marks them (HH:MM:SS zone time), and the polar
    # day or night that the json names as the reason for their absence.
    for day in days:
        day["polar"] = None
        for kind in ("sunrise", "sunset"):
            event = day["events"][kind]
            day[kind] = event["times"][0][11:19] if event["times"] else None
            if not event["times"] and event["absence"] in ("polar_day", "polar_night"):
                day["polar"] = event["absence"].split("_")[1]
    return days


def wraps(rows, scales):
    if scales.polar:
        # A polar chart draws no step between two rows below its outer ring.
        return [i for i in range(1, len(rows)) if rows[i]["elevation"] < scales.elevation_min
                and rows[i - 1]["elevation"] < scales.elevation_min]
    return [i for i in range(1, len(rows))
            if abs(scales.from_left(rows[i]["azimuth"])
                   - scales.from_left(rows[i - 1]["azimuth"])) > 180]


def azimuth_difference(a, b):
    return abs((a - b + 180) % 360 - 180)


def minutes_of(clock):
    hours, minutes = clock.split(":")[:2]
    return int(hours) * 60 + int(minutes)


def bracketing_rows(rows, clock):
    """The azimuths of the rows just before and after a zone time HH:MM:SS of the date."""
    h, m, sec = (int(v) for v in clock.split(":"))
    moment = h * 60 + m + sec / 60
    times = [minutes_of(r["zone_time"]) for r in rows]
    for i in range(1, len(rows)):
        if times[i - 1] <= moment <= times[i]:
            return rows[i - 1]["azimuth"], rows[i]["azimuth"]
    return None


def within_azimuths(azimuth, bounds, tolerance):
    a, b = bounds
    if abs(a - b) > 180:  # the step runs across north
        return azimuth <= min(a, b) + tolerance or azimuth >= max(a, b) - tolerance
    return min(a, b) - tolerance <= azimuth <= max(a, b) + tolerance


def has_class(element, name):
    return name in (element.get("class") or "").split()


def all_text(element):
    return "".join(element.itertext())


def check_document(root, text):
    expect(root.tag == SVG + "svg", f"root is {root.tag}")
    expect(root.get("viewBox"), "no viewBox")
    title = root.find(SVG + "title")
    expect(title is not None and title.text, "no <title>")
    for element in root.iter():
        tag = element.tag.replace(SVG, "")
        expect(tag not in ("script", "image", "foreignObject", "a", "use"),
               f"<{tag}> in a self-contained chart")
        if tag == "style":
            expect("@import" not in element.text and "url(" not in element.text,
                   "the style sheet reaches outside the document")
        for name, value in element.attrib.items():
            expect("href" not in name, f"link attribute {name}")
            expect("http" not in value and "url(" not in value.replace("url(#", ""),
                   f"external reference in {name}={value!r}")
            if name in COORDINATE_ATTRIBUTES:
                for match in NUMBER.finditer(value):
                    expect(match.group(1) is None or len(match.group(1)) <= 2,
                           f"{name}={value!r} has more than 2 decimals")
    expect(root[0].tag == SVG + "title", "<title> is not the first child")
    expect(root[1].tag == SVG + "desc" and root[1].text, "no <desc> after the <title>")
    backgrounds = [e for e in root if e.tag == SVG + "rect"]
    expect(backgrounds and backgrounds[0].get("width") == root.get("width")
           and backgrounds[0].get("class") == "page", "no background rectangle")
    expect("\n" not in text.split("?>", 1)[0], "XML declaration broken")


def check_day(group, rows, day, scales):
    date = day["date"]
    tol_az = 0.05

    pieces = [p for p in group.iter(SVG + "polyline") if has_class(p, "path-piece")]
    breaks = wraps(rows, scales)
    expect(len(pieces) == len(breaks) + 1,
           f"{date}: {len(pieces)} path pieces for {len(breaks)} steps across the edge")
    points = [point for piece in pieces for point in points_of(piece)]
    expect(len(points) == len(rows), f"{date}: {len(points)} points for {len(rows)} rows")
    starts = [0]
    for piece in pieces[:-1]:
        starts.append(starts[-1] + len(points_of(piece)))
    expect(starts[1:] == breaks, f"{date}: pieces start at {starts}, breaks at {breaks}")
    for point, row in zip(points, rows):
        expect(scales.off_by(point, row) <= scales.tolerance(row),
               f"{date} {row['zone_time']}: point {point} is {scales.off_by(point, row):.3f} "
               f"from its row ({row['azimuth']}, {row['elevation']})")

    # In time order: a walk over a whole day has 0:00 at both ends. Below the chart's lowest
    # elevation nothing is drawn, not even an hour's dot.
    hours = [r for r in rows if r["zone_time"].endswith(":00")
             and r["elevation"] >= scales.elevation_min]
    marks = [g for g in group.iter(SVG + "g") if has_class(g, "hour")]
    # The time is the mark's <title>; a <text> beside it, where there is room, says the same.
    labels = [g.find(SVG + "title").text for g in marks]
    for g, label in zip(marks, labels):
        shown = g.find(SVG + "text")
        expect(shown is None or shown.text == label,
               f"{date}: dot {label} labelled {'' if shown is None else shown.text}")
    expect([minutes_of(label) for label in labels] == [minutes_of(r["zone_time"]) for r in hours],
           f"{date}: hour labels {labels}, whole hours {[r['zone_time'] for r in hours]}")
    for g, label, row in zip(marks, labels, hours):
        dot = g.find(SVG + "circle")
        centre = (float(dot.get("cx")), float(dot.get("cy")))
        expect(scales.off_by(centre, row) <= scales.tolerance(row),
               f"{date}: the {label} dot is not on its row")

    for kind in ("sunrise", "sunset"):
        found = [g for g in group.iter(SVG + "g") if has_class(g, kind)]
        wanted = [day[kind]] if day.get(kind) and not day.get("polar") else []
        expect(len(found) == len(wanted),
               f"{date}: {len(found)} {kind} marks, {len(wanted)} expected ({kind} "
               f"{day.get(kind)!r}, polar {day.get('polar')!r})")
        for g, clock in zip(found, wanted):
            expect(clock in all_text(g), f"{date}: {kind} mark without {clock}")
            bounds = bracketing_rows(rows, clock)
            if bounds is None:
                continue  # the event lies outside --from and --to
            corners = points_of(g.find(SVG + "polygon"))
            az = scales.azimuth_at(sum(p[0] for p in corners) / 3, sum(p[1] for p in corners) / 3)
            expect(within_azimuths(az, bounds, tol_az),
                   f"{date}: {kind} at azimuth {az:.2f}, outside the rows {bounds}")


def data_args(args):
    """The arguments without those only the chart takes, which the data formats refuse."""
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg in ("--chart", "--projection", "--centre"):
            skip = True
        elif arg not in ("--solar-time", "--clock", "--fit"):
            kept.append(arg)
    return kept


def check_run(program, args, expect_polar=None):
    if "--tz" not in args:
        args = args + ["--tz", "page"]
    svg_text = output_of(program, args + ["--format", "svg"])
    rows = tsv_rows(output_of(program, data_args(args) + ["--format", "tsv"]))
    days = json_days(output_of(program, data_args(args) + ["--format", "json"]))
    place_text = output_of(program, data_args(args) + ["--format", "text"])

    root = ET.fromstring(svg_text.encode())
    check_document(root, svg_text)
    scales = Scales(root)
    lat = float(args[args.index("--lat") + 1])
    # The middle is the side where the sun stands at noon on the first date.
    first_day = [r for r in rows if r["date"] == rows[0]["date"]]
    noon = max(first_day, key=lambda r: r["elevation"])["azimuth"]
    middle = 180 if 90 < noon < 270 else 0
    lowest = min(r["elevation"] for r in rows)
    highest = max(r["elevation"] for r in rows)
    # The scale is the place's for its year (its noon at most 90 - |lat| + 23.44 degrees up),
    # unless --fit asks for the dates' own or the sun never rises on them.
    fitted = "--fit" in args or highest < 0
    reach = highest if fitted else 90 - max(0.0, abs(lat) - 23.44)
    if not scales.polar:
        expect((scales.azimuth_min, scales.azimuth_max) == (middle - 180, middle + 180),
               f"azimuth from {scales.azimuth_min} to {scales.azimuth_max} at latitude {lat}")
        expect(highest <= scales.elevation_max <= min(90, max(5, reach) + 20),
               f"elevation up to {scales.elevation_max}, highest row {highest}")
    expect(-18 <= scales.elevation_min <= min(0.0, lowest) or
           (lowest < -18 and scales.elevation_min == -18),
           f"elevation from {scales.elevation_min}, lowest row {lowest}")
    if fitted:
        expect(scales.elevation_min > min(0.0, lowest) - 1 or lowest < -18,
               f"elevation from {scales.elevation_min}, far below the lowest row {lowest}")

    groups = [g for g in root.iter(SVG + "g") if has_class(g, "sun-path")]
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
    expect(re.search(r"zone \S+ \(UTC[+\u2212]\d\d:\d\d", title), f"no zone in the title {title!r}")
    expect(" model" in title, f"no model in the title {title!r}")
    caption = " ".join(all_text(t) for t in root.iter(SVG + "text")
                       if has_class(t, "caption"))
    expect(len(caption) > 0, "no caption")
    polar_days = {d["polar"] for d in days if d.get("polar")}
    if expect_polar:
        expect(polar_days == {expect_polar}, f"json says polar {polar_days}")
    for polar in ("day", "night"):
        said = f"Polar {polar}" in caption
        expect(said == (polar in polar_days), f"caption {caption!r} and polar {polar_days}")


def check_year(program, args):
    """A year chart's date lines against the rows of their dates, its hour lines against the
    rows of those dates at the hour, and one label a line."""
    svg_text = output_of(program, args + ["--chart", "year", "--format", "svg"])
    root = ET.fromstring(svg_text.encode())
    check_document(root, svg_text)
    scales = Scales(root)
    date_at = args.index("--date") + 1
    year = args[date_at][:4]
    base = args[:date_at - 1] + args[date_at + 1:]

    def rows_of(date):
        return tsv_rows(output_of(program, data_args(base) + ["--date", date, "--format", "tsv"]))

    def points_in(group):
        return [p for line in group.iter(SVG + "polyline") if has_class(line, "path-piece")
                for p in points_of(line)]

    def labels_in(group):
        return [t for t in group.iter(SVG + "text")]

    lines = [g for g in root.iter(SVG + "g") if has_class(g, "date-line")]
    months = sorted(int(g.get("data-date")[5:7]) for g in lines)
    expect(months == [1, 2, 3, 4, 5, 6, 12], f"date lines of the months {months}")
    rows_on = {}
    for g in lines:
        date = g.get("data-date")
        expect(date.startswith(year) and date.endswith("-21"), f"date line of {date}")
        rows = rows_on[date] = rows_of(date)
        points = points_in(g)
        expect(len(points) == len(rows), f"{date}: {len(points)} points for {len(rows)} rows")
        for point, row in zip(points, rows):
            expect(scales.off_by(point, row) <= scales.tolerance(row),
                   f"date line {date} {row['zone_time']}: point {point} is off its row")
        # A date line of a polar night draws nothing above the horizon and may go unlabelled.
        count = len(labels_in(g))
        rises = any(not row["below"] for row in rows)
        # No label names a line that is not drawn.
        expect(count == (1 if rises else 0), f"date line {date}: {count} labels, rises {rises}")

    hours = [g for g in root.iter(SVG + "g") if has_class(g, "hour-line")]
    expect(sorted(int(g.get("data-hour")) for g in hours) == list(range(24)),
           "not one hour line for each hour")
    for g in hours:
        hour = int(g.get("data-hour"))
        clock = g.get("data-clock")
        expect(clock in ("standard", "civil", "solar"), f"hour line {hour}: clock {clock!r}")
        # Two halves of the year, each one way through its dates: January 1st to July 1st,
        # then July 1st to the next January 1st.
        halves = [[p for line in g.iter(SVG + "polyline")
                   if has_class(line, "path-piece") and has_class(line, half)
                   for p in points_of(line)] for half in ("first-half", "second-half")]
        counts = [len(h) for h in halves]
        if clock == "civil":
            # Where the clock changes (at most twice a half) both parts stop a date short of
            # the change: two dates fewer for each change.
            expect(all(33 <= n <= 37 and n % 2 == 1 for n in counts),
                   f"hour line {hour}: {counts} points in its halves")
        else:
            expect(counts == [37, 37], f"hour line {hour}: {counts} points in its halves")
        points = halves[0] + halves[1][1:]
        # The 21st is the fifth of the six dates of each month.
        reaches = -90
        for date, rows in rows_on.items():
            if clock == "standard":
                # The standard clock's hour, wherever the zone's clock stands then.
                sign = -1 if g.get("data-offset")[0] in "-\u2212" else 1
                offset = sign * minutes_of(g.get("data-offset")[1:])
                utc = (hour * 60 - offset) % (24 * 60)
                day = int(date[8:10]) + (hour * 60 - offset) // (24 * 60)
                wanted = f"{date[:8]}{day:02d}T{utc // 60:02d}:{utc % 60:02d}"
                row = next((r for r in rows if r["utc"].startswith(wanted)), None)
                if row is None:
                    continue  # in summer the last standard hour is the next date's first
            elif clock == "civil":
                row = next(r for r in rows if r["zone_time"] == f"{hour:02d}:00")
            else:
                continue
            if clock == "civil":
                # Its dates beside a change are left out: the point nearest the row's place.
                point = min(halves[0] + halves[1], key=lambda p: scales.off_by(p, row))
            else:
                point = points[(int(date[5:7]) - 1) * 6 + 4]
            expect(scales.off_by(point, row) <= scales.tolerance(row),
                   f"hour line {hour} on {date}: point {point} is off the row {row}")
            reaches = max(reaches, row["elevation"])
        # One label a line; on the civil clock one for each of its offsets.
        count = len(labels_in(g))
        most = 2 if clock == "civil" else 1
        expect(count <= most, f"hour line {hour}: {count} labels")
        expect(count >= 1 or reaches < 3, f"hour line {hour} reaches {reaches} but has no label")
        for label in labels_in(g):
            expect(all_text(label) == f"{hour:02d}:00",
                   f"hour line {hour} labelled {all_text(label)!r}")
    # Every solstice mark has its azimuth.
    for g in root.iter(SVG + "g"):
        if has_class(g, "solstice"):
            expect(g.find(SVG + "text") is not None and g.find(SVG + "text").text.endswith("\u00b0"),
                   f"solstice mark {g.find(SVG + 'title').text!r} without its azimuth")
    marked = [g for g in root.iter(SVG + "g") if has_class(g, "sun-path")]
    expect([g.get("data-date") for g in marked] == [args[date_at]], "the marked day's path")
    # The hour lines end at the horizon; the date lines and the marked day's path a little under
    # it, at the sun's elevation at its sunrises and sunsets, where their marks stand.
    for g in hours:
        edge = clip_edge(root, scales, g)
        expect(abs(edge) < 0.02, f"{g.get('aria-label')} drawn down to {edge:.2f} degrees")
    for g in lines + marked:
        edge = clip_edge(root, scales, g)
        expect(-1.5 < edge < -0.5, f"{g.get('aria-label')} drawn down to {edge:.2f} degrees")


def check_skyline(program):
    """A skyline is drawn as one filled outline over the lines, named in the legend, and the
    caption gives the marked date's first and last direct sun over it; a bad skyline file is one
    line naming the file, its line and the value, with status 2."""
    skyline = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "chart",
                           "skyline.txt")
    base = ["--date", "2026-06-21", "--lat", "40", "--lon", "-75", "--tz", "America/New_York",
            "--horizon", skyline, "--format", "svg"]
    for extra in ([], ["--chart", "year"], ["--projection", "polar"],
                  ["--projection", "stereographic", "--chart", "year"]):
        root = ET.fromstring(output_of(program, base + extra).encode())
        masks = [e for e in root.iter(SVG + "path") if has_class(e, "skyline") and e.get("fill-rule")]
        expect(len(masks) == 1, f"{extra}: {len(masks)} skylines")
        caption = " ".join(all_text(t) for t in root.iter(SVG + "text") if has_class(t, "caption"))
        found = re.search(r"first stands above the skyline at (\d\d:\d\d) .* last at "
                          r"(\d\d:\d\d)", caption)
        expect(found and found.group(1) < found.group(2), f"{extra}: caption {caption!r}")
    with tempfile.TemporaryDirectory() as folder:
        for text, wanted in (("0 3\n90 abc\n", "line 2"), ("0 3\n400 5\n", "line 2"),
                             ("# nothing\n", "")):
            path = os.path.join(folder, "bad.txt")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            status, out, err = run(program, base[:-4] + ["--horizon", path, "--format", "svg"])
            lines = err.decode().strip().splitlines()
            expect(status == 2 and out == b"" and len(lines) == 1 and "bad.txt" in lines[0]
                   and wanted in lines[0], f"{text!r}: status {status}, stderr {lines}")


def check_bad_options(program):
    good = ["--date", "1987-06-21", "--lat", "40", "--lon", "-75"]
    bad_runs = [
        ["--date", "1987-06-21", "--lat", "91", "--lon", "-75"],
        ["--date", "1987-02-30", "--lat", "40", "--lon", "-75"],
        good + ["--days", "0"],
        good + ["--step", "0"],
        good + ["--bogus"],
        ["--date", "1987-06-21", "--lat", "40"],
        good + ["--chart", "week"],
        good + ["--chart", "days", "--days", "8"],
        good + ["--chart", "day", "--days", "2"],
        good + ["--projection", "mercator"],
        good + ["--solar-time"],
        good + ["--clock"],
        good + ["--centre", "east"],
        good + ["--fit", "--format", "tsv"],
        good + ["--chart", "year", "--clock", "--solar-time"],
    ]
    for args in bad_runs + [good + ["--chart", "year", "--format", "tsv"]]:
        if "--format" not in args:
            args = args + ["--format", "svg"]
        status, out, err = run(program, args)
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
    ("polar projection, the zenith in the middle",
     ["--date", "2024-06-21", "--lat", "-33.9", "--lon", "18.4", "--projection", "polar"], None),
    ("polar night, polar projection: its twilight",
     ["--date", "1987-12-21", "--lat", "78", "--lon", "15", "--projection", "polar"], "night"),
    ("stereographic projection",
     ["--date", "2026-06-21", "--lat", "51.5", "--lon", "-0.1", "--projection", "stereographic"],
     None),
    ("the tropics in June, the sun north at noon, fitted to the date",
     ["--date", "2026-06-21", "--lat", "10", "--lon", "-75", "--fit"], None),
    ("a week across a clock change",
     ["--date", "2026-03-26", "--days", "7", "--lat", "51.5", "--lon", "-0.1", "--tz",
      "Europe/London"], None),
    ("several days, another step",
     ["--date", "1996-02-27", "--days", "4", "--lat", "51.5", "--lon", "0", "--step", "20"],
     None),
]


YEARS = [
    ("a year at 40 N on a clock with daylight saving",
     ["--date", "2026-08-02", "--lat", "40", "--lon", "-75", "--tz", "America/New_York"]),
    ("the same year's hour lines on the zone's clock",
     ["--date", "2026-08-02", "--lat", "40", "--lon", "-75", "--tz", "America/New_York",
      "--clock"]),
    ("a year south of the equator, polar projection",
     ["--date", "2026-12-21", "--lat", "-33.9", "--lon", "18.4", "--tz", "Africa/Johannesburg",
      "--projection", "polar"]),
    ("a year in stereographic projection",
     ["--date", "2026-06-21", "--lat", "40", "--lon", "-75", "--tz", "America/New_York",
      "--projection", "stereographic"]),
    ("a year at 78 N in polar projection, its winter's date lines never drawn",
     ["--date", "2026-12-21", "--lat", "78", "--lon", "15", "--tz", "Arctic/Longyearbyen",
      "--projection", "polar"]),
    ("a year with the 1987 sun at 65 N", ["--date", "1987-03-01", "--lat", "65", "--lon", "25",
                                          "--model", "1987"]),
    # Where the summer's date lines never set, their labels go beside the plot's edge.
    ("a year at 77 N, polar day and night", ["--date", "2026-06-21", "--lat", "77", "--lon", "15",
                                             "--tz", "Europe/Oslo"]),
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
    for what, args in YEARS:
        try:
            check_year(program, args)
            print(f"ok: {what}")
        except (CheckFailed, ET.ParseError, KeyError, ValueError, StopIteration) as e:
            failed += 1
            print(f"FAIL: {what}: {type(e).__name__}: {e}")
    try:
        check_skyline(program)
        print("ok: a skyline drawn and its direct sun told; bad skyline files refused")
    except (CheckFailed, ET.ParseError) as e:
        failed += 1
        print(f"FAIL: skyline: {e}")
    try:
        check_bad_options(program)
        print("ok: bad options give status 2 and no document")
    except CheckFailed as e:
        failed += 1
        print(f"FAIL: bad options: {e}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
