#!/usr/bin/env bash
# heliotab-table.exe is built without the zone library (Windows has no zone database at the
# operating system's path): UTC, local, page and fixed offsets work, and a zone name is refused
# with status 2 by a line that names the limit.
#   table_zones.sh <heliotab-table.exe> <wine command...>
set -uo pipefail
table=$1
shift
failures=0
day=(--date 1987-06-21 --lat 40 --lon -75 --from 12:00 --to 12:00)
for zone in UTC local page +05:45 -03:30; do
  if ! out=$("$@" "$table" "${day[@]}" --tz "$zone" 2>&1) || [ -z "$out" ]; then
    echo "FAIL: --tz $zone: '$out'"
    failures=$((failures + 1))
  fi
done
for zone in Europe/London America/New_York; do
  err=$("$@" "$table" "${day[@]}" --tz "$zone" 2>&1 > /dev/null)
  status=$?
  expected="heliotab-table: --tz: expected UTC, local, page or an offset such as +05:45 (this build has no time-zone database), got '$zone'"
  if [ "$status" -ne 2 ] || [ "$err" != "$expected" ]; then
    echo "FAIL: --tz $zone: status $status, wrote '$err'"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "zone names refused, naming the limit; UTC, local, page and offsets taken"
