// The bench's peer: astronomy-engine (npm) computing what `heliotab-table --date 2026-01-01
// --lat 40 --lon -75 --days 365 --format tsv` writes in the UTC zone: a row every 15 minutes
// with the time, the solar time, the airless and the refracted elevation and the azimuth; or,
// with --events, one record per date with sunrise, sunset, solar noon and its elevation, the
// three dawns and dusks and the day length. Written as tsv to standard output.
//
//   node bench/reference/year.mjs ENGINE_DIR [--events]
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const A = require(path.resolve(process.argv[2]));
const events = process.argv.includes('--events');

const LATITUDE = 40;
const LONGITUDE = -75;
const DAYS = 365;
const START = Date.UTC(2026, 0, 1) / 1000;
const observer = new A.Observer(LATITUDE, LONGITUDE, 0);

const pad = (n) => String(n).padStart(2, '0');
const iso = (seconds) => new Date(seconds * 1000).toISOString().slice(0, 19);
const clock = (hours) => {
  const s = Math.floor((((hours % 24) + 24) % 24) * 3600);
  return `${pad(Math.floor(s / 3600))}:${pad(Math.floor(s / 60) % 60)}:${pad(s % 60)}`;
};
const unixOf = (time) => time.ut * 86400 + 946728000;

const out = [];
if (!events) {
  out.push('time\tutc\tsolar_time\televation\tapparent_elevation\tazimuth');
  for (let k = 0; k < DAYS * 96; ++k) {
    const seconds = START + k * 900;
    const time = A.MakeTime(new Date(seconds * 1000));
    const sun = A.Equator(A.Body.Sun, time, observer, true, true);
    const airless = A.Horizon(time, observer, sun.ra, sun.dec);
    const seen = A.Horizon(time, observer, sun.ra, sun.dec, 'normal');
    const solar = A.HourAngle(A.Body.Sun, time, observer) + 12;
    out.push(`${iso(seconds)}+00:00\t${iso(seconds)}Z\t${clock(solar)}\t` +
      `${airless.altitude.toFixed(4)}\t${seen.altitude.toFixed(4)}\t${airless.azimuth.toFixed(4)}`);
  }
} else {
  const LEVELS = [[+1, -0.8333], [-1, -0.8333], [+1, -6], [-1, -6], [+1, -12], [-1, -12],
    [+1, -18], [-1, -18]];
  out.push('date\tsunrise\tsunset\tsolar_noon\tnoon_elevation\tcivil_dawn\tcivil_dusk\t' +
    'nautical_dawn\tnautical_dusk\tastronomical_dawn\tastronomical_dusk\tday_length');
  for (let d = 0; d < DAYS; ++d) {
    const start = START + d * 86400;
    const from = A.MakeTime(new Date(start * 1000));
    const found = LEVELS.map(([direction, level]) => {
      const t = A.SearchAltitude(A.Body.Sun, observer, direction, from, 1, level);
      return t && unixOf(t) < start + 86400 ? unixOf(t) : null;
    });
    const noon = A.SearchHourAngle(A.Body.Sun, observer, 0, from, +1);
    const noonAt = unixOf(noon.time);
    const noonSun = A.Equator(A.Body.Sun, noon.time, observer, true, true);
    const noonElevation = A.Horizon(noon.time, observer, noonSun.ra, noonSun.dec).altitude;
    const text = (s) => (s === null ? 'none' : `${iso(Math.round(s))}+00:00`);
    const length = found[0] !== null && found[1] !== null && found[1] > found[0]
      ? Math.round(found[1] - found[0]) : 0;
    out.push([iso(start).slice(0, 10), text(found[0]), text(found[1]),
      noonAt < start + 86400 ? text(noonAt) : 'none', noonElevation.toFixed(4),
      ...found.slice(2).map(text), clock(length / 3600)].join('\t'));
  }
}
process.stdout.write(out.join('\n') + '\n');
