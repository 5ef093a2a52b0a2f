/* The bench's plain C loop: the rows of heliotab-table's 1987 sun for a run of dates in the
 * page's zone, in the table command's tsv columns (time, utc, solar_time, elevation, azimuth),
 * computed by the same formulas in the same order. It is the yardstick for the table command's
 * cost per row: a loop a C programmer would write, its digits written by hand into one output
 * buffer. With --printf the rows go through snprintf instead, as a second, slower yardstick.
 *
 * Usage: year_rows [--printf] YYYY-MM-DD LAT LON DAYS [STEP]
 *   LAT north positive, LON east positive, in decimal degrees; STEP minutes (default 15).
 */
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const double kQuarterTurn = 1.5708;
#define DEG_PER_RAD (180.0 / 3.1415926535)

static double sinDeg(double degrees) { return sin(degrees / DEG_PER_RAD); }
static double cosDeg(double degrees) { return cos(degrees / DEG_PER_RAD); }

/* A whole number by truncation toward zero, held in 16 bits. */
static int16_t truncate16(double value) {
  if (value > -2147483648.0 && value < 2147483648.0) {
    return (int16_t)(uint16_t)(int32_t)value;
  }
  if (!isfinite(value)) {
    return 0;
  }
  return (int16_t)(uint16_t)(int32_t)fmod(trunc(value), 65536.0);
}

static double arcSine(double s) { return atan(s / sqrt((-s) * s + 1)); }

/* Days since 1970-01-01 and back, proleptic Gregorian. */
static long daysFromCivil(int year, int month, int day) {
  const long y = month <= 2 ? year - 1 : year;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long mp = month > 2 ? month - 3 : month + 9;
  const long doy = (153 * mp + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

static void civilFromDays(long days, int *year, int *month, int *day) {
  days += 719468;
  const long era = (days >= 0 ? days : days - 146096) / 146097;
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  *day = (int)(doy - (153 * mp + 2) / 5 + 1);
  *month = (int)(mp < 10 ? mp + 3 : mp - 9);
  *year = (int)(yoe + era * 400 + (*month <= 2 ? 1 : 0));
}

/* The output buffer, written out when nearly full. */
static char out[1 << 16];
static size_t used;

static void flushOut(void) {
  fwrite(out, 1, used, stdout);
  used = 0;
}

static void put(const char *text, size_t length) {
  memcpy(out + used, text, length);
  used += length;
}

static void putTwo(int value) {
  const char text[2] = {(char)('0' + value / 10), (char)('0' + value % 10)};
  put(text, 2);
}

/* The magnitude times 10 rounded to the nearest, a tie to even, as printf rounds: the exact
 * product is p + e (fma gives the part the rounded product lost), so the half is judged on the
 * exact value. */
static long tenthsOf(double magnitude) {
  const double p = magnitude * 10;
  const double e = fma(magnitude, 10, -p);
  const long whole = (long)p;
  const double beyond = ((p - (double)whole) - 0.5) + e;
  return whole + (beyond > 0 || (beyond == 0 && whole % 2 != 0));
}

/* One decimal as printf's "%.1f" writes it, but a value that rounds to zero without its sign. */
static void putTenths(double value) {
  char text[32];
  char *end = text + sizeof text, *begin = end;
  long n = tenthsOf(fabs(value));
  const int negative = value < 0 && n != 0;
  *--begin = (char)('0' + n % 10);
  n /= 10;
  *--begin = '.';
  do {
    *--begin = (char)('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (negative) *--begin = '-';
  put(begin, (size_t)(end - begin));
}

static void putDate(int y, int m, int d) {
  putTwo(y / 100);
  putTwo(y % 100);
  put("-", 1);
  putTwo(m);
  put("-", 1);
  putTwo(d);
}

static void putTime(long second) {
  putTwo((int)(second / 3600));
  put(":", 1);
  putTwo((int)(second / 60 % 60));
  put(":", 1);
  putTwo((int)(second % 60));
}

static long floorDiv(long a, long b) {
  long q = a / b;
  if (a % b != 0 && (a < 0) != (b < 0)) --q;
  return q;
}

int main(int argc, char **argv) {
  const int usePrintf = argc > 1 && strcmp(argv[1], "--printf") == 0;
  argv += usePrintf;
  argc -= usePrintf;
  int year, month, day;
  if (argc < 5 || sscanf(argv[1], "%d-%d-%d", &year, &month, &day) != 3) {
    fprintf(stderr, "usage: year_rows [--printf] YYYY-MM-DD LAT LON DAYS [STEP]\n");
    return 2;
  }
  const double latitude = atof(argv[2]);
  const double longitude = atof(argv[3]);
  const long dates = atol(argv[4]);
  const long step = 60L * (argc > 5 ? atoi(argv[5]) : 15);

  static char stdio[1 << 16];
  setvbuf(stdout, stdio, _IOFBF, sizeof stdio);
  static const char heading[] = "time\tutc\tsolar_time\televation\tazimuth\n";
  put(heading, sizeof heading - 1);

  /* The page's zone: the longitude (west positive) divided by 15 and truncated. */
  const long offset = -3600L * truncate16(-longitude / 15);
  const int offsetHours = (int)(labs(offset) / 3600);
  const char offsetText[7] = {offset < 0 ? '-' : '+', (char)('0' + offsetHours / 10),
                              (char)('0' + offsetHours % 10), ':', '0', '0', 0};
  const long first = daysFromCivil(year, month, day);
  for (long index = 0; index < dates; ++index) {
    const long midnight = (first + index) * 86400 - offset;
    for (long utc = midnight; utc < midnight + 86400; utc += step) {
      /* The 1987 formulas take the UTC date and hour. */
      const long days = floorDiv(utc, 86400);
      const long secondOfDay = utc - days * 86400;
      int y, m, d;
      civilFromDays(days, &y, &m, &d);
      const double q = (double)(int16_t)y / 4;
      const int16_t qi = truncate16(q);
      const int16_t leap = truncate16(((q - qi) * 4 + 2) / 3 + 1);
      const int16_t monthOffset = (int16_t)(((m + 9) / 12) * leap);
      const double gmtHour = (double)secondOfDay / 3600.0;

      const int16_t dayOfYear = (int16_t)((275 * m) / 9 - monthOffset + d - 30);
      const double dayNumber = gmtHour / 24 + dayOfYear;
      const double l = dayNumber * 0.98564734 + 279.311;
      const double l2 = l * 2, l4 = l2 * 2, l3 = l * 3;
      const double e1 = sinDeg(l3) * 40 + cosDeg(l3) * 193;
      const double e2 = (-sinDeg(l4)) * 127 - sinDeg(l) * 978 - cosDeg(l) * 4313;
      const double e3 = sinDeg(l2) * 5966 - cosDeg(l2) * 19;
      const double equationOfTime = ((e1 + e2) + e3) / 36000;
      const double ma = dayNumber * 0.9856 - 3.251;
      const double trueLongitude =
          (sin((ma / DEG_PER_RAD) * 2) * 0.02 + (sinDeg(ma) * 1.916 + ma)) + 282.565;
      const double declination = arcSine(sinDeg(trueLongitude) * 0.39782) * DEG_PER_RAD;

      double g = ((gmtHour + 12) + equationOfTime) * 15;
      if (g > 360) g = g - 360;
      double h = -longitude - g;
      if (h < -180) h = h + 360;
      const double sinElevation = ((cosDeg(h) * cosDeg(latitude)) * cosDeg(declination)) +
                                  sinDeg(latitude) * sinDeg(declination);
      double elevation;
      if (sinElevation >= 1) elevation = 90;
      else if (sinElevation <= -1) elevation = -90;
      else elevation = arcSine(sinElevation) * DEG_PER_RAD;
      const double numerator = sinDeg(declination) - sinDeg(latitude) * sinDeg(elevation);
      const double cosAzimuth = (numerator / cosDeg(latitude)) / cosDeg(elevation);
      double azimuth;
      if (cosAzimuth >= 1) azimuth = 0;
      else if (cosAzimuth <= -1) azimuth = 180;
      else azimuth = (-arcSine(cosAzimuth) + kQuarterTurn) * DEG_PER_RAD;
      if (h < 0) azimuth = 360 - azimuth;
      if (azimuth >= 360.0) azimuth -= 360.0;

      /* The apparent solar time: noon at hour angle zero (west positive), 4 minutes a degree. */
      double hourAngle = -h;
      if (hourAngle > 180.0) hourAngle -= 360.0;
      else if (hourAngle < -180.0) hourAngle += 360.0;
      const long solar = lround(43200.0 + hourAngle * 240.0);
      const long solarOfDay = solar - floorDiv(solar, 86400) * 86400;

      const long local = utc + offset;
      const long localDays = floorDiv(local, 86400);
      int ly, lm, ld;
      civilFromDays(localDays, &ly, &lm, &ld);
      if (usePrintf) {
        char e[32], a[32];
        snprintf(e, sizeof e, "%.1f", elevation);
        snprintf(a, sizeof a, "%.1f", azimuth);
        used += (size_t)snprintf(
            out + used, sizeof out - used,
            "%04d-%02d-%02dT%02ld:%02ld:%02ld%s\t%04d-%02d-%02dT%02ld:%02ld:%02ldZ\t"
            "%02ld:%02ld:%02ld\t%s\t%s\n",
            ly, lm, ld, (local - localDays * 86400) / 3600, (local - localDays * 86400) / 60 % 60,
            (local - localDays * 86400) % 60, offsetText, y, m, d, secondOfDay / 3600,
            secondOfDay / 60 % 60, secondOfDay % 60, solarOfDay / 3600, solarOfDay / 60 % 60,
            solarOfDay % 60, strcmp(e, "-0.0") == 0 ? e + 1 : e,
            strcmp(a, "-0.0") == 0 ? a + 1 : a);
      } else {
        putDate(ly, lm, ld);
        put("T", 1);
        putTime(local - localDays * 86400);
        put(offsetText, 6);
        put("\t", 1);
        putDate(y, m, d);
        put("T", 1);
        putTime(secondOfDay);
        put("Z\t", 2);
        putTime(solarOfDay);
        put("\t", 1);
        putTenths(elevation);
        put("\t", 1);
        putTenths(azimuth);
        put("\n", 1);
      }
      if (used > sizeof out - 256) flushOut();
    }
  }
  flushOut();
  return fflush(stdout) == 0 ? 0 : 1;
}
