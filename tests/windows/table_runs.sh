#!/usr/bin/env bash
# heliotab-table.exe under wine against the Linux build: for dates across the whole range it
# takes (1901 to 2099, on both sides of 1970 and of 2038), both models, every format, a fixed
# zone and an offset, the bytes and the status must be the same.
#   table_runs.sh <linux heliotab-table> <heliotab-table.exe> <wine command...>
set -uo pipefail
linux=$1
windows=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
runs=0
for date in 1901-01-01 1969-12-31 1987-06-21 2038-01-20 2099-12-31; do
  for model in modern 1987; do
    for format in text tsv csv json svg page; do
      zones=(UTC -03:30)
      if [ "$format" = page ]; then
        # The page format is the 1987 model's page, in the page's own zone.
        [ "$model" = 1987 ] || continue
        zones=(page)
      fi
      for zone in "${zones[@]}"; do
        args=(--date "$date" --lat 40.5 --lon -75.25 --days 2 --step 180 --model "$model"
          --tz "$zone" --format "$format")
        TZ=UTC "$linux" "${args[@]}" > "$work/linux" 2>&1
        linux_status=$?
        TZ=UTC "$@" "$windows" "${args[@]}" > "$work/windows" 2>&1
        windows_status=$?
        runs=$((runs + 1))
        if [ "$linux_status" -ne "$windows_status" ] || ! cmp -s "$work/linux" "$work/windows"; then
          echo "FAIL: ${args[*]}: statuses $linux_status, $windows_status"
          diff "$work/linux" "$work/windows" | head -6
          failures=$((failures + 1))
        fi
      done
    done
  done
done
# Places by name: the gazetteer beside each program, read the same way, accented names on the
# command line included (heliotab-table.exe reads its words in UTF-16).
for args in "--place Reykjavik --tz UTC --date 2026-06-21 --events" \
            "--place São_Paulo,BR --tz -03:00 --date 1969-12-31 --format json --step 240" \
            "--places Springfield" "--place Lndon" "--places Portland,Narnia" "--place Zürichh"; do
  # shellcheck disable=SC2086 # the words of each run, and _ for a space within one
  words=(${args})
  words=("${words[@]//_/ }")
  TZ=UTC "$linux" "${words[@]}" > "$work/linux" 2>&1
  linux_status=$?
  TZ=UTC "$@" "$windows" "${words[@]}" > "$work/windows" 2>&1
  windows_status=$?
  runs=$((runs + 1))
  if [ "$linux_status" -ne "$windows_status" ] || ! cmp -s "$work/linux" "$work/windows"; then
    echo "FAIL: ${words[*]}: statuses $linux_status, $windows_status"
    diff "$work/linux" "$work/windows" | head -6
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "the same bytes and statuses from both builds in $runs runs"
