// Writes the independent reference for the rows' sky columns: the Sun's apparent declination
// and right ascension, the equation of time, the hour angle, the zenith angle and the distance,
// computed by astronomy-engine (npm), a planetary theory unrelated to the solar position
// algorithm, at moments from 1800 to 2199. The tests read only the file this writes.
//
//   npm install --prefix build/reference astronomy-engine@2.1.19
//   node tools/reference/make_sky_fixture.mjs build/reference/node_modules/astronomy-engine \
//     > tests/almanac/fixtures/reference_sky.tsv
//
// Each line carries the ΔT it was computed with, which the tests give the modern sun, so that
// the two suns are compared and not their ΔT. The declination, the right ascension and the
// distance are geocentric, on the true equator and equinox of the date; the hour angle and the
// equation of time come from them and the apparent sidereal time (the equation of time as the
// apparent sun's hour angle at Greenwich minus the mean sun's, UT minus 12 hours); the zenith
// angle is the Sun's centre seen from the place, with astronomy-engine's normal refraction.
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const enginePath = path.resolve(process.argv[2] ?? 'build/reference/node_modules/astronomy-engine');
const A = require(enginePath);
const engineVersion = require(path.join(enginePath, 'package.json')).version;

const DELTA_T = 60.0;
A.SetDeltaTFunction(() => DELTA_T);

// A fixed sequence of pseudo-random numbers in [0, 1), so that the file is the same each run.
let state = 20270102;
function random() {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state / 2147483648;
}

// a brought into [-half, half).
const wrap = (a, period) => a - period * Math.floor(a / period + 0.5);

const lines = [];
lines.push(`# Reference sky from astronomy-engine ${engineVersion} (npm), made by tools/reference/make_sky_fixture.mjs.`);
lines.push('# sky <utc unix seconds> <latitude> <longitude east> <altitude m> <delta_t s> <declination deg> ' +
  '<right ascension deg> <equation of time min> <hour angle deg, west positive> <zenith deg, refracted> <distance au>');

// Two moments in every twenty years from 1800 to 2199, by day at
// latitudes from 66 S to 66 N, the sun at least 10 degrees up (where refractions agree).
for (let year = 1800; year < 2200; year += 20) {
  for (let made = 0; made < 2;) {
    const start = Date.UTC(year + Math.floor(random() * 20), 0, 1) / 1000;
    const seconds = start + Math.floor(random() * 365 * 86400);
    const latitude = Math.round((random() * 132 - 66) * 1e4) / 1e4;
    const longitude = Math.round((random() * 360 - 180) * 1e4) / 1e4;
    const altitude = made === 1 ? Math.round(random() * 2000) : 0;
    const time = A.MakeTime(new Date(seconds * 1000));
    const observer = new A.Observer(latitude, longitude, altitude);
    const topocentric = A.Equator(A.Body.Sun, time, observer, true, true);
    const horizon = A.Horizon(time, observer, topocentric.ra, topocentric.dec, 'normal');
    if (horizon.altitude < 10) continue;
    const geocentric = A.EquatorFromVector(
      A.RotateVector(A.Rotation_EQJ_EQD(time), A.GeoVector(A.Body.Sun, time, true)));
    const sidereal = A.SiderealTime(time);
    const greenwichHourAngle = sidereal * 15 - geocentric.ra * 15;
    const utHours = ((seconds % 86400) + 86400) % 86400 / 3600;
    const equationOfTime = wrap(greenwichHourAngle - (utHours - 12) * 15, 360) * 4;
    const hourAngle = wrap(greenwichHourAngle + longitude, 360);
    lines.push(['sky', seconds, latitude, longitude, altitude, DELTA_T.toFixed(1),
      geocentric.dec.toFixed(7), (geocentric.ra * 15).toFixed(7), equationOfTime.toFixed(6),
      hourAngle.toFixed(7), (90 - horizon.altitude).toFixed(7), geocentric.dist.toFixed(10)].join('\t'));
    ++made;
  }
}

process.stdout.write(lines.join('\n') + '\n');
