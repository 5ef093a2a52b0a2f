// Writes the bench's dense reference for both suns: positions and day events computed by
// astronomy-engine (npm), as tools/reference/make_fixture.mjs computes them for the tests, but
// many more, over every year the modern sun takes (1800..2199), at latitudes from 80 S to 80 N
// and, for the events, at named latitudes up to the polar circles and past them, and by the
// polar circles near the solstices, where the sun's crossings graze their levels. The bench
// (bench/accuracy/model_accuracy) reads only the file this writes.
//
//   npm install --prefix build/reference astronomy-engine@2.1.19
//   node tools/reference/make_dense_fixture.mjs build/reference/node_modules/astronomy-engine \
//     > bench/accuracy/reference_dense.tsv
//
// One ΔT for every moment, written in the header, which the bench gives the modern sun: the
// two suns are compared, not their ΔT (each second of ΔT moves the Sun by 0.04 arc second).
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const enginePath = path.resolve(process.argv[2] ?? 'build/reference/node_modules/astronomy-engine');
const A = require(enginePath);
const engineVersion = require(path.join(enginePath, 'package.json')).version;

const DELTA_T = 69.0;
A.SetDeltaTFunction(() => DELTA_T);
const J2000_UNIX = 946728000; // 2000-01-01T12:00:00Z
const timeOfUnix = (seconds) => A.MakeTime(new Date(seconds * 1000));
const unixOf = (time) => time.ut * 86400 + J2000_UNIX;

// A fixed sequence of pseudo-random numbers in [0, 1), so that the file is the same each run.
let state = 20270103;
function random() {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state / 2147483648;
}

const lines = [];
lines.push(`# Dense reference sun from astronomy-engine ${engineVersion} (npm), made by tools/reference/make_dense_fixture.mjs.`);
lines.push(`# delta_t ${DELTA_T.toFixed(1)}`);
lines.push('# position <utc unix seconds> <latitude> <longitude east> <altitude m> <elevation deg, airless, topocentric> <azimuth deg from north through east>');
lines.push('# event <day start unix> <day end unix> <latitude> <longitude east> <altitude m> <kind> <comma-separated unix seconds, or - for none>');

// Positions: twelve a year, at any day, hour, latitude and longitude.
for (let year = 1800; year <= 2199; ++year) {
  for (let k = 0; k < 12; ++k) {
    const start = Date.UTC(year, 0, 1) / 1000;
    const length = (Date.UTC(year + 1, 0, 1) / 1000) - start;
    const seconds = start + Math.floor(random() * length);
    const latitude = Math.round((random() * 160 - 80) * 1e4) / 1e4;
    const longitude = Math.round((random() * 360 - 180) * 1e4) / 1e4;
    const observer = new A.Observer(latitude, longitude, 0);
    const equator = A.Equator(A.Body.Sun, timeOfUnix(seconds), observer, true, true);
    const h = A.Horizon(timeOfUnix(seconds), observer, equator.ra, equator.dec);
    lines.push(['position', seconds, latitude, longitude, 0, h.altitude.toFixed(7),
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

function transits(observer, start, end) {
  const found = [];
  let from = start;
  for (;;) {
    const event = A.SearchHourAngle(A.Body.Sun, observer, 0, timeOfUnix(from), +1);
    const at = unixOf(event.time);
    if (at >= end) break;
    found.push(at);
    from = at + 60;
  }
  return found;
}

// HELIOTAB's levels: sunrise is the centre at -0.8333 degree (at sea level).
const LEVELS = [
  ['sunrise', +1, -0.8333], ['sunset', -1, -0.8333],
  ['civil_dawn', +1, -6], ['civil_dusk', -1, -6],
  ['nautical_dawn', +1, -12], ['nautical_dusk', -1, -12],
  ['astronomical_dawn', +1, -18], ['astronomical_dusk', -1, -18],
];

function eventLines(start, latitude, longitude) {
  const end = start + 86400;
  const observer = new A.Observer(latitude, longitude, 0);
  const fields = ['event', start, end, latitude, longitude, 0];
  for (const [kind, direction, level] of LEVELS) {
    const list = crossings(observer, direction, start, end, level);
    lines.push([...fields, kind, list.length ? list.map((s) => s.toFixed(3)).join(',') : '-'].join('\t'));
  }
  const noons = transits(observer, start, end);
  lines.push([...fields, 'noon', noons.length ? noons.map((s) => s.toFixed(3)).join(',') : '-'].join('\t'));
}

// The place's own mean-time day: its midnight moves with the longitude, as a zone's does.
const dayStart = (year, month, day, longitude) =>
  Date.UTC(year, month - 1, day) / 1000 - Math.round(longitude / 15) * 3600;

// Events: one date a year from 1800 to 2199, at these latitudes in turn.
const EVENT_LATITUDES = [0, 12.5, -23.4, 34, -40, 48.8, -55, 60, -60, 64, 66.6, -66.6, 70, 78, -80];
let turn = 0;
for (let year = 1800; year <= 2199; ++year) {
  const latitude = EVENT_LATITUDES[turn++ % EVENT_LATITUDES.length];
  const month = 1 + Math.floor(random() * 12);
  const day = 1 + Math.floor(random() * 28);
  const longitude = Math.round((random() * 360 - 180) * 1e4) / 1e4;
  eventLines(dayStart(year, month, day, longitude), latitude, longitude);
}

// Grazing crossings: a date every other year within twelve days of a solstice, by the polar
// circles, where the sun skims the horizon and the twilight levels.
const GRAZING_LATITUDES = [66.6, -66.6, 65.5, -67.5];
for (let year = 1800; year <= 2199; year += 2) {
  const latitude = GRAZING_LATITUDES[(year / 2) % GRAZING_LATITUDES.length];
  const month = random() < 0.5 ? 6 : 12;
  const day = 9 + Math.floor(random() * 25);
  const longitude = Math.round((random() * 360 - 180) * 1e4) / 1e4;
  eventLines(dayStart(year, month, day, longitude), latitude, longitude);
}

process.stdout.write(lines.join('\n') + '\n');
