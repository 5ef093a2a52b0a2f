#!/usr/bin/env bash
# The frames of whole runs driven in memory (tests/support/whole_run_frames.cpp): the Windows
# build's bytes under wine must be the Linux build's.
#   frames_match.sh <linux whole_run_frames> <whole_run_frames.exe> <wine command...>
set -uo pipefail
linux=$1
windows=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$linux" > "$work/linux" || { echo "FAIL: the Linux tool failed"; exit 1; }
"$@" "$windows" > "$work/windows" || { echo "FAIL: the Windows tool failed"; exit 1; }
if ! cmp "$work/linux" "$work/windows"; then
  echo "FAIL: the frames differ (Linux, then Windows), from the first difference:"
  offset=$(cmp "$work/linux" "$work/windows" | sed -n 's/.* byte \([0-9]*\).*/\1/p')
  for side in linux windows; do
    tail -c +"$((offset > 40 ? offset - 40 : 1))" "$work/$side" | head -c 120 | od -c | head -4
  done
  exit 1
fi
echo "the same $(wc -c < "$work/linux") bytes from both builds"
