// Writes the independent reference for the modern sun: positions and day events computed by
// astronomy-engine (npm), a planetary theory unrelated to the solar position algorithm, over
// 1901..2099 and latitudes -80..80. The tests read only the file this writes.
//
//   npm install --prefix build/reference astronomy-engine@2.1.19
//   build/default/tests/event_kinds > build/reference/event_kinds.tsv
//   node tools/reference/make_fixture.mjs build/reference/node_modules/astronomy-engine \
//     build/reference/event_kinds.tsv > tests/almanac/fixtures/reference_sun.tsv
//
// The kinds of event come from the program's own event table (the event_kinds tool prints it),
// so that a kind added there is searched here too; two further levels stand for --angle.
//
// astronomy-engine is given HELIOTAB's own ΔT (the Espenak and Meeus fit read at the middle of
// the moment's month), so that the two suns are compared and not their ΔT. Positions are the
// Sun's centre seen from the place, without refraction; events are the moments the centre
// crosses a level, found by astronomy-engine's own altitude and hour-angle searches; the sunrise
// level is HELIOTAB's, for the place's height.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';

const require = createRequire(import.meta.url);
const enginePath = path.resolve(process.argv[2] ?? 'build/reference/node_modules/astronomy-engine');
const A = require(enginePath);
const engineVersion = require(path.join(enginePath, 'package.json')).version;

const J2000_UNIX = 946728000; // 2000-01-01T12:00:00Z

// HELIOTAB's ΔT: the Espenak and Meeus polynomials at y = year + (month - 0.5) / 12.
function deltaT(year) {
  const y = year;
  let t;
  if (y < 1860) {
    t = y - 1800;
    return 13.72 - 0.332447 * t + 0.0068612 * t ** 2 + 0.0041116 * t ** 3 - 0.00037436 * t ** 4 +
      0.0000121272 * t ** 5 - 0.0000001699 * t ** 6 + 0.000000000875 * t ** 7;
  }
  if (y < 1900) {
    t = y - 1860;
    return 7.62 + 0.5737 * t - 0.251754 * t ** 2 + 0.01680668 * t ** 3 - 0.0004473624 * t ** 4 +
      t ** 5 / 233174;
  }
  if (y < 1920) {
    t = y - 1900;
    return -2.79 + 1.494119 * t - 0.0598939 * t ** 2 + 0.0061966 * t ** 3 - 0.000197 * t ** 4;
  }
  if (y < 1941) {
    t = y - 1920;
    return 21.2 + 0.84493 * t - 0.0761 * t ** 2 + 0.0020936 * t ** 3;
  }
  if (y < 1961) {
    t = y - 1950;
    return 29.07 + 0.407 * t - t ** 2 / 233 + t ** 3 / 2547;
  }
  if (y < 1986) {
    t = y - 1975;
    return 45.45 + 1.067 * t - t ** 2 / 260 - t ** 3 / 718;
  }
  if (y < 2005) {
    t = y - 2000;
    return 63.86 + 0.3345 * t - 0.060374 * t ** 2 + 0.0017275 * t ** 3 + 0.000651814 * t ** 4 +
      0.00002373599 * t ** 5;
  }
  if (y < 2050) {
    t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t ** 2;
  }
  const u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u ** 2 - 0.5628 * (2150 - y);
  return -20 + 32 * u ** 2;
}

function deltaTAtUt(ut) {
  const date = new Date((ut * 86400 + J2000_UNIX) * 1000);
  return deltaT(date.getUTCFullYear() + (date.getUTCMonth() + 0.5) / 12);
}
A.SetDeltaTFunction(deltaTAtUt);

const timeOfUnix = (seconds) => A.MakeTime(new Date(seconds * 1000));
const unixOf = (time) => time.ut * 86400 + J2000_UNIX;

// A fixed sequence of pseudo-random numbers in [0, 1), so that the file is the same each run.
let state = 20261225;
function random() {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state / 2147483648;
}

const lines = [];
lines.push(`# Reference sun from astronomy-engine ${engineVersion} (npm), made by tools/reference/make_fixture.mjs.`);
lines.push('# delta_t: Espenak and Meeus polynomial fit at the middle of the month (the same as HELIOTAB\'s modern sun).');
lines.push('# position <utc unix seconds> <latitude> <longitude east> <altitude m> <elevation deg, airless, topocentric> <azimuth deg from north through east>');
lines.push('# event <day start unix> <day end unix> <latitude> <longitude east> <altitude m> <kind, or angle_rising:DEG / angle_setting:DEG> <comma-separated unix seconds, or - for none>');

function sunSight(seconds, observer) {
  const time = timeOfUnix(seconds);
  const equator = A.Equator(A.Body.Sun, time, observer, true, true);
  const horizon = A.Horizon(time, observer, equator.ra, equator.dec);
  return horizon;
}

// Positions: three per year, at any day, hour, latitude and longitude; the latitudes include
// the two limits.
for (let year = 1901; year <= 2099; ++year) {
  for (let k = 0; k < 3; ++k) {
    const start = Date.UTC(year, 0, 1) / 1000;
    const length = (Date.UTC(year + 1, 0, 1) / 1000) - start;
    const seconds = start + Math.floor(random() * length);
    let latitude = Math.round((random() * 160 - 80) * 1e4) / 1e4;
    if (k === 0 && year % 10 === 0) latitude = year % 20 === 0 ? 80 : -80;
    const longitude = Math.round((random() * 360 - 180) * 1e4) / 1e4;
    const altitude = k === 2 ? Math.round(random() * 3000) : 0;
    const observer = new A.Observer(latitude, longitude, altitude);
    const h = sunSight(seconds, observer);
    lines.push(['position', seconds, latitude, longitude, altitude, h.altitude.toFixed(7),
      h.azimuth.toFixed(7)].join('\t'));
  }
}

// Every crossing of `altitude` in `direction` within [start, end).
function crossings(observer, direction, start, end, altitude) {
  const found = [];
  let from = start;
  while (from < end) {
    const time = A.SearchAltitude(A.Body.Sun, observer, direction, timeOfUnix(from),
      (end - from) / 86400, altitude);
    if (!time) break;
    const at = unixOf(time);
    if (at >= end) break;
    found.push(at);
    from = at + 60;
  }
  return found;
}

// The passages of the meridian: hour angle 0 (the transit) or 12 hours (the antitransit).
function transits(observer, start, end, hourAngle) {
  const found = [];
  let from = start;
  for (;;) {
    const event = A.SearchHourAngle(A.Body.Sun, observer, hourAngle, timeOfUnix(from), +1);
    const at = unixOf(event.time);
    if (at >= end) break;
    found.push(at);
    from = at + 60;
  }
  return found;
}

// HELIOTAB's sunrise level: the upper limb on the horizon with standard refraction, the centre
// at -0.8333 degree, lowered by the dip of the horizon from a height (1.76' times its root).
const horizonAt = (altitude) => -0.8333 - (altitude > 0 ? (1.76 / 60) * Math.sqrt(altitude) : 0);
// The program's kinds: key, level source (horizon, elevation, meridian), level, crossing.
const KINDS = fs.readFileSync(process.argv[3] ?? 'build/reference/event_kinds.tsv', 'utf8')
  .trim().split('\n').map((line) => {
    const [key, source, level, crossing] = line.split('\t');
    return { key, source, level: Number(level), crossing };
  });
const ANGLES = [10, -2.5];

function eventLines(start, end, latitude, longitude, altitude) {
  const observer = new A.Observer(latitude, longitude, altitude);
  const fields = ['event', start, end, latitude, longitude, altitude];
  const push = (kind, list) =>
    lines.push([...fields, kind, list.length ? list.map((s) => s.toFixed(3)).join(',') : '-'].join('\t'));
  for (const { key, source, level, crossing } of KINDS) {
    if (source === 'meridian') {
      push(key, transits(observer, start, end, crossing === 'antitransit' ? 12 : 0));
    } else {
      const direction = crossing === 'rising' ? +1 : -1;
      push(key, crossings(observer, direction, start, end, source === 'horizon' ? horizonAt(altitude) : level));
    }
  }
  for (const angle of ANGLES) {
    push(`angle_rising:${angle}`, crossings(observer, +1, start, end, angle));
    push(`angle_setting:${angle}`, crossings(observer, -1, start, end, angle));
  }
}

// A day at the place's own mean time: its midnight moves with the longitude, as a zone's does.
function localDay(year, month, day, longitude) {
  const offset = Math.round(longitude / 15) * 3600;
  const start = Date.UTC(year, month - 1, day) / 1000 - offset;
  return [start, start + 86400];
}

// Events: one date every other year, at latitudes from -80 to 80 in turn.
const EVENT_LATITUDES = [-80, -66, -55, -40, -23.4, 0, 12.5, 34, 48.8, 60, 70, 80];
let turn = 0;
for (let year = 1901; year <= 2099; year += 2) {
  const latitude = EVENT_LATITUDES[turn++ % EVENT_LATITUDES.length];
  // Near the poles, a date by the equinoxes, where the sun rises and sets every day.
  const month = Math.abs(latitude) >= 66 ? (random() < 0.5 ? 3 : 9) : 1 + Math.floor(random() * 12);
  const day = Math.abs(latitude) >= 66 ? 10 + Math.floor(random() * 20) : 1 + Math.floor(random() * 28);
  const longitude = Math.round((random() * 360 - 180) * 1e4) / 1e4;
  const [start, end] = localDay(year, month, day, longitude);
  eventLines(start, end, latitude, longitude, 0);
}

// The poles' seasons: 78 N at both solstices, and 65 N in summer without astronomical night.
for (const [month, day, latitude] of [[6, 21, 78], [12, 21, 78], [6, 21, 65]]) {
  const [start, end] = localDay(2026, month, day, 15.6);
  eventLines(start, end, latitude, 15.6, 0);
}

// Seen from a height, where the horizon dips.
eventLines(...localDay(2026, 6, 21, 8.0), 46.5, 8.0, 3000);
eventLines(...localDay(1950, 12, 1, 18.4), -33.9, 18.4, 1085);

process.stdout.write(lines.join('\n') + '\n');
