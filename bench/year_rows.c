/* The bench's plain C loop: the rows of heliotab-table's 1987 sun for a run of dates, in its tsv
 * columns, computed by the same formulas in the same order. It is the yardstick for the table
 * command's cost per row: a loop a C programmer would write, its numbers' digits written by
 * hand into one output buffer. With --printf the rows go through stdio's printf instead, as a
 * second, slower yardstick.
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

static double ddmmssToDecimal(double value) {
  const int negative = value < 0.0;
  if (negative) value = -value;
  const int16_t degrees = truncate16(value);
  const double fraction = value - degrees;
  const double minutes = fraction * 100;
  const double q = minutes / 60 * 100;
  const int16_t a = truncate16(q);
  const int16_t b = truncate16((q - a) * 100);
  const double result = (a / 100.0 + degrees) + b / 10000.0;
  return negative ? -result : result;
}

static double decimalToDdmmss(double value) {
  const int negative = value < 0.0;
  if (negative) value = -value;
  const int16_t whole = truncate16(value);
  const double fraction = value - whole;
  const double t = fraction * 60;
  const int16_t minutes = truncate16(t);
  const int16_t seconds = truncate16((t - minutes) * 60);
  const double result = (minutes / 100.0 + whole) + seconds / 10000.0;
  return negative ? -result : result;
}

static int wrapIntoDay(double *hour) {
  int days = 0;
  while (*hour > 24) { *hour = *hour - 24; ++days; }
  while (*hour < 0) { *hour = *hour + 24; --days; }
  return days;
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

/* printf takes an exact tie to the even side; the page takes it away from zero. At `decimals`
 * decimals the ties that a double can hold are the odd multiples of 1/2^(decimals+1); one step
 * of the last bit away from zero gives printf the page's side. */
static double pageTie(double value, int decimals) {
  const double scaled = ldexp(value, decimals + 1);
  if (scaled == trunc(scaled) && fmod(scaled, 2) != 0) {
    return nextafter(value, value < 0 ? -INFINITY : INFINITY);
  }
  return value;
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

/* The magnitude times 10^decimals rounded to the nearest, a tie away from zero: the exact
 * product is p + e (fma gives the part the rounded product lost), so the half is judged on
 * the exact value. */
static long scaledAway(double magnitude, double scale) {
  const double p = magnitude * scale;
  const double e = fma(magnitude, scale, -p);
  const double whole = floor(p);
  return (long)whole + ((p - whole - 0.5) + e >= 0);
}

/* A fixed-point number with its sign, at least one digit before the point; the point as
 * given (':' for the page's hours and minutes). */
static void putFixed(double value, int decimals, char point) {
  static const double scales[] = {1, 10, 100, 1000, 10000};
  char text[32];
  char *end = text + sizeof text, *begin = end;
  long n = scaledAway(fabs(value), scales[decimals]);
  for (int i = 0; i < decimals; ++i) {
    *--begin = (char)('0' + n % 10);
    n /= 10;
  }
  *--begin = point;
  do {
    *--begin = (char)('0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (signbit(value)) *--begin = '-';
  put(begin, (size_t)(end - begin));
}

static void putTwo(int value) {
  const char text[2] = {(char)('0' + value / 10), (char)('0' + value % 10)};
  put(text, 2);
}

/* "%2.2f" of an H.MMSS value with its point turned into a colon. */
static void hourMinute(char *text, size_t size, double value) {
  const int n = snprintf(text, size, "%.2f", pageTie(value, 2));
  text[n - 3] = ':';
}

int main(int argc, char **argv) {
  int year, month, day;
  const int usePrintf = argc > 1 && strcmp(argv[1], "--printf") == 0;
  argv += usePrintf;
  argc -= usePrintf;
  if (argc < 5 || sscanf(argv[1], "%d-%d-%d", &year, &month, &day) != 3) {
    fprintf(stderr, "usage: year_rows [--printf] YYYY-MM-DD LAT LON DAYS [STEP]\n");
    return 2;
  }
  const double latitude = atof(argv[2]);
  const double longitudeWest = -atof(argv[3]);
  const long dates = atol(argv[4]);
  const int step = argc > 5 ? atoi(argv[5]) : 15;
  const long rowCount = 1440 / step + 1;
  /* Before the first page opens, the page may open only every half hour of rows. */
  int common = step, other = 30;
  while (other != 0) {
    const int r = common % other;
    common = other;
    other = r;
  }
  const int nightEvery = 30 / common;

  static char stdio[1 << 16];
  setvbuf(stdout, stdio, _IOFBF, sizeof stdio);
  static const char heading[] = "date\tgmt\tzone_time\tsolar_time\televation\tazimuth\n";
  put(heading, sizeof heading - 1);

  const long first = daysFromCivil(year, month, day);
  const int16_t zone = truncate16(longitudeWest / 15);
  for (long index = 0; index < dates; ++index) {
    int y, m, d;
    civilFromDays(first + index, &y, &m, &d);
    const double q = (double)(int16_t)y / 4;
    const int16_t qi = truncate16(q);
    const int16_t leap = truncate16(((q - qi) * 4 + 2) / 3 + 1);
    const int16_t monthOffset = (int16_t)(((m + 9) / 12) * leap);

    const long startMinutes = 60L * zone;
    int16_t trackDay = (int16_t)d;
    int pageOpen = 0;
    long rowsBeforePage = 0;
    for (long k = 0; k < rowCount; ++k) {
      double gmtHour = (startMinutes + k * step - 1440L * (trackDay - d)) / 60.0;
      /* The sun's coordinates for the moment. */
      const int16_t dayOfYear = (int16_t)((275 * m) / 9 - monthOffset + trackDay - 30);
      const double dayNumber = gmtHour / 24 + dayOfYear;
      const double l = dayNumber * 0.98564734 + 279.311;
      const double l2 = l * 2, l4 = l2 * 2, l3 = l * 3;
      const double e1 = sinDeg(l3) * 40 + cosDeg(l3) * 193;
      const double e2 = (-sinDeg(l4)) * 127 - sinDeg(l) * 978 - cosDeg(l) * 4313;
      const double e3 = sinDeg(l2) * 5966 - cosDeg(l2) * 19;
      const double equationOfTime = ((e1 + e2) + e3) / 36000;
      const double eotMinutes = (equationOfTime * 6000) / 100;
      const double ma = dayNumber * 0.9856 - 3.251;
      const double trueLongitude =
          (sin((ma / DEG_PER_RAD) * 2) * 0.02 + (sinDeg(ma) * 1.916 + ma)) + 282.565;
      const double declination = arcSine(sinDeg(trueLongitude) * 0.39782) * DEG_PER_RAD;

      /* Elevation and azimuth. */
      double g = ((gmtHour + 12) + equationOfTime) * 15;
      if (g > 360) g = g - 360;
      double h = longitudeWest - g;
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

      /* Whether the sun crosses the horizon that day, for the first page's opening. */
      const double c = (-tan(declination / DEG_PER_RAD)) * tan(latitude / DEG_PER_RAD);
      const int sunUp = !(c > 1 || c < -1) && elevation >= 0;

      /* The row: before the first page opens the hour stays as it is; the page opens at the
       * first moment with the sun up a whole half hour of rows from the start, and from there
       * the hour is brought into the day. */
      const int opensNow = !pageOpen && sunUp && rowsBeforePage % nightEvery == 0;
      if (opensNow) {
        trackDay = (int16_t)(trackDay + wrapIntoDay(&gmtHour));
        pageOpen = 1;
      }
      const double stepGmtHour = gmtHour;
      const int16_t stepDay = trackDay;
      double zoneTime = gmtHour - zone;
      wrapIntoDay(&zoneTime);
      const double rowLocal = decimalToDdmmss(zoneTime);
      double s = ddmmssToDecimal(rowLocal) + ddmmssToDecimal(eotMinutes / 100);
      if (s > 24) s = s - 24;
      if (s < 0) s = s + 24;
      const double rowSolar = decimalToDdmmss(s);
      double rowGmtHour = gmtHour;
      if (!pageOpen) {
        wrapIntoDay(&rowGmtHour);
        ++rowsBeforePage;
      } else if (gmtHour > 24) {
        rowGmtHour = gmtHour - 24;
        trackDay = (int16_t)(trackDay + 1);
      }

      double shifted = stepGmtHour - zone;
      const int shift = wrapIntoDay(&shifted);
      int ry, rm, rd;
      civilFromDays(first + index + (stepDay - d) + shift, &ry, &rm, &rd);
      const double rowGmt = decimalToDdmmss(rowGmtHour);
      if (usePrintf) {
        char gmtText[16], zoneText[16], solarText[16];
        hourMinute(gmtText, sizeof gmtText, rowGmt);
        hourMinute(zoneText, sizeof zoneText, rowLocal);
        hourMinute(solarText, sizeof solarText, rowSolar);
        used += (size_t)snprintf(out + used, sizeof out - used,
                                 "%04d-%02d-%02d\t%s\t%s\t%s\t%.1f\t%.1f\n", ry, rm, rd,
                                 gmtText, zoneText, solarText, pageTie(elevation, 1),
                                 pageTie(azimuth, 1));
      } else {
        putTwo(ry / 100);
        putTwo(ry % 100);
        put("-", 1);
        putTwo(rm);
        put("-", 1);
        putTwo(rd);
        put("\t", 1);
        putFixed(rowGmt, 2, ':');
        put("\t", 1);
        putFixed(rowLocal, 2, ':');
        put("\t", 1);
        putFixed(rowSolar, 2, ':');
        put("\t", 1);
        putFixed(elevation, 1, '.');
        put("\t", 1);
        putFixed(azimuth, 1, '.');
        put("\n", 1);
      }
      if (used > sizeof out - 256) flushOut();
    }
  }
  flushOut();
  return fflush(stdout) == 0 ? 0 : 1;
}
