#!/usr/bin/python3
"""heliotab-table's sun-path charts laid out by a real browser: each chart of a table of places,
dates and projections is inlined in a page that headless Chromium loads; a script in the page
(measure.js) measures every text where the browser put it and writes its findings into the DOM,
which Chromium dumps. A chart passes when every text lies inside the canvas, no two texts
overlap, and no label on the plot sits on a line it does not belong to.

Usage: browser_check.py PATH-TO-heliotab-table OUTPUT-FOLDER
The charts, their pages and a screenshot of each (light and dark) go into OUTPUT-FOLDER for a
person to look at. Chromium is `chromium` on PATH, or the program HELIOTAB_CHROMIUM names.
Exit status 0 when every chart passes, 1 when one fails, 77 (skip) when there is no Chromium.
"""

import concurrent.futures
import html
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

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
]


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
        return name, [f"status {done.returncode}: {done.stderr.decode(errors='replace')}"], None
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
                return name, [f"{scheme}: the page wrote no result (status "
                              f"{dumped.returncode})"], None
            results[scheme] = json.loads(html.unescape(found.group(1)))
            subprocess.run(common + [f"--screenshot={os.path.join(folder, name)}-{scheme}.png",
                                     f"--window-size=1000,{height}", url],
                           capture_output=True, timeout=90)
    problems = list(results["light"]["problems"])
    if results["light"]["page"] == results["dark"]["page"]:
        problems.append(f"the page is {results['light']['page']} in both schemes")
    return name, problems, results["light"]


def main():
    if len(sys.argv) != 3:
        print("usage: browser_check.py PATH-TO-heliotab-table OUTPUT-FOLDER", file=sys.stderr)
        return 2
    table, folder = sys.argv[1], os.path.abspath(sys.argv[2])
    browser = chromium()
    if browser is None:
        print("skip: no chromium on PATH (Debian package chromium) and no HELIOTAB_CHROMIUM")
        return 77
    os.makedirs(folder, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(measure, browser, name, args, table, folder) for name, args in CHARTS]
        for job in jobs:
            name, problems, result = job.result()
            if problems:
                failed += 1
                print(f"FAIL: {name}:")
                for problem in problems[:20]:
                    print(f"    {problem}")
            else:
                print(f"ok: {name}: {result['texts']} texts, {result['labels']} labels, "
                      f"{result['segments']} line steps")
    print(f"charts, pages and screenshots in {folder}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
