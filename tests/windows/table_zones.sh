#!/usr/bin/env bash
# heliotab-table.exe reads the time-zone database it carries (zoneinfo/ beside it) and the zone
# boundaries (zone_grid.bin): named zones, the place's own zone, and local with a TZ (a zone, a
# POSIX rule) give the Linux build's bytes and status, before and after 1970 and past 2037; a TZ that names no
# clock is refused by both alike.
#   table_zones.sh <linux heliotab-table> <heliotab-table.exe> <wine command...>
set -uo pipefail
linux=$1
windows=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
runs=0
compare() {  # TZ, then the options
  local tz=$1
  shift
  TZ=$tz "$linux" "$@" > "$work/linux" 2>&1
  local linux_status=$?
  TZ=$tz "${wine[@]}" "$windows" "$@" > "$work/windows" 2>&1
  local windows_status=$?
  runs=$((runs + 1))
  if [ "$linux_status" -ne "$windows_status" ] || ! cmp -s "$work/linux" "$work/windows"; then
    echo "FAIL: TZ=$tz $*: statuses $linux_status, $windows_status"
    diff "$work/linux" "$work/windows" | head -6
    failures=$((failures + 1))
  fi
}
wine=("$@")
dates=(1960-07-01 1969-12-31 2026-03-08 2026-10-25 2150-07-04)
for date in "${dates[@]}"; do
  for zone in Europe/London America/New_York Australia/Lord_Howe Asia/Kathmandu Pacific/Apia; do
    compare UTC --date "$date" --lat 40.5 --lon -75.25 --step 120 --tz "$zone" --format csv
  done
  # The place's own zone: New York's from the boundaries, a ship's nautical zone.
  compare UTC --date "$date" --lat 40.7128 --lon -74.006 --events
  compare UTC --date "$date" --lat 0 --lon -30 --events --format json
  for tz in Europe/London EST5 EST5EDT EST5EDT,M3.2.0,M11.1.0 "<+0545>-5:45"; do
    compare "$tz" --date "$date" --lat 40.5 --lon -75.25 --tz local --step 120
  done
done
compare UTC --lat 40 --lon -75 --tz Mars/Olympus_Mons
for tz in Europe/Lndon UTC+25 Mars/Base; do
  compare "$tz" --date 2026-07-04 --lat 40 --lon -75 --tz local
done
[ "$failures" -eq 0 ] && echo "the same bytes and statuses from both builds in $runs zone runs"
