#!/usr/bin/env bash
# Whole runs of the Windows build under wine against the Linux build, with standard output a
# pipe: for every run of the table, the bytes written and the exit status must be the same.
# Both programs read the same answers from a pipe, with the clock pinned by libfaketime and
# TZ=UTC; Linux runs in the C locale, since wine's code page is never UTF-8 (both draw in
# ASCII). File times are left alone (NO_FAKE_STAT): wine takes a wine.inf from another time for
# a new version and updates its prefix, in the background of the run.
#   whole_runs.sh <linux heliotab> <heliotab.exe> <wine command...>
set -uo pipefail
linux=$1
windows=$2
shift 2
wine=("$@")
# libfaketime is preloaded into the programs themselves (FAKETIME, LD_PRELOAD), without the
# faketime wrapper, whose named semaphores clash with those left by other runs.
libfaketime=$(ls /usr/lib/*/faketime/libfaketime.so.1 2> /dev/null | head -n 1)
[ -n "$libfaketime" ] || { echo "libfaketime is not installed (Debian package faketime)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name | clock | answers (printf format) | switches
scenarios=(
  "sample page|1987-06-21 14:00:00|n\n|/d21 /m6 /y87 /n40.0000 /w75.0000"
  "every question and two pages|1987-06-21 14:00:00|21 6 87\n40.0000\n75.0000\ny\nn\n|"
  "questions one item a line, south and east|1994-12-03 09:30:00|3\n12\n94\n-33.52\n-151.12\nn\n|"
  "answers out of range asked again|1987-06-21 14:00:00|32\n21\n13\n6\n80\n87\n91\n40\n181\n75\nn\n|"
  "empty answers at the continue question|1987-06-21 14:00:00|\n\nx\nN\n|/d21 /m6 /y87 /n40 /w75"
  "a table that starts at night|1987-01-05 23:10:00|y\ny\nn\n|/d5 /m1 /y87 /n51.3 /e0.05"
  "a polar day|1987-06-21 12:00:00||/d21 /m6 /y87 /n80 /w10"
  "a polar night|1987-12-21 12:00:00||/d21 /m12 /y87 /n80 /w10"
  "help pages, then the questions|1987-06-21 14:00:00|c\n21 6 87\n40\n75\nn\n|/?"
  "help pages left|1987-06-21 14:00:00|x\n|/?"
  "a question mark as the first word|1987-06-21 14:00:00|q\n|?"
  "input ends before the date|1987-06-21 14:00:00|21 6\n|"
  "input ends at the continue question|1987-06-21 14:00:00||/d21 /m6 /y87 /n40 /w75"
  "editing keys, a tab, a NUL and Ctrl-D in a pipe|1987-06-21 14:00:00|2\x08\x0821\t\n6\x00 9\n8\x04 87\n40\x15 40\n7\x17 75\nn\n|"
  "bytes above ASCII|1987-06-21 14:00:00|21\xc3\xa9\n6\xe9\n87\n40\n75\nn\n|"
  "Ctrl-Z ends a line|1987-06-21 14:00:00|21\x1a6\x1a87\n40\n75\nn\n|"
  "carriage returns and line feeds|1987-06-21 14:00:00|21\r\n6\r\n87\r\n40\r\n75\r\nn\r\n|"
  "switches with bad values|1987-06-21 14:00:00|21\n40\nn\n|/d0 /m6 /y87 /n90 /w75 /d5"
  "--help|1987-06-21 14:00:00||--help"
  "--version|1987-06-21 14:00:00||--version"
)

failures=0
for scenario in "${scenarios[@]}"; do
  IFS='|' read -r name clock answers switches <<< "$scenario"
  read -r -a words <<< "$switches"
  printf "$answers" > "$work/in"
  TZ=UTC LC_ALL=C NO_FAKE_STAT=1 FAKETIME="@$clock" LD_PRELOAD=$libfaketime "$linux" "${words[@]}" < "$work/in" > "$work/linux" 2> "$work/linux.err"
  linux_status=$?
  TZ=UTC LC_ALL=C NO_FAKE_STAT=1 FAKETIME="@$clock" LD_PRELOAD=$libfaketime "${wine[@]}" "$windows" "${words[@]}" < "$work/in" \
    > "$work/windows" 2> "$work/windows.err"
  windows_status=$?
  if ! cmp -s "$work/linux" "$work/windows"; then
    echo "FAIL: $name: the bytes differ (Linux, then Windows; statuses $linux_status, $windows_status):"
    head -c 600 "$work/windows.err"
    diff <(od -c "$work/linux") <(od -c "$work/windows") | head -20
    failures=$((failures + 1))
  elif [ "$linux_status" -ne "$windows_status" ]; then
    echo "FAIL: $name: status $linux_status on Linux, $windows_status on Windows"
    failures=$((failures + 1))
  elif [ ! -s "$work/linux" ]; then
    echo "FAIL: $name: nothing written"
    failures=$((failures + 1))
  else
    echo "same: $name ($(wc -c < "$work/linux") bytes, status $linux_status)"
  fi
done
[ "$failures" -eq 0 ]
