#!/usr/bin/env bash
# The Windows build at a console under wine, in a tmux window of 80x25: keys typed as tmux sends
# them reach the program as console key records. Wine does not show the frames as the screen
# they draw (it wraps after 80 bytes, escape sequences included), so only what does not depend
# on that is judged: the question's line with the typed answer, the exit status, and the pty's
# modes (stty -g) after the run, which must be those before it.
#   console_runs.sh <heliotab.exe> <wine command...>
set -uo pipefail
program=$1
shift
wine=("$@")
command -v tmux > /dev/null || { echo "tmux is not installed"; exit 77; }
work=$(mktemp -d)
runs=0
socket=""
stop_window() {
  [ -n "$socket" ] && tmux -L "$socket" kill-server 2> /dev/null
}
cleanup() {
  stop_window
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to 60 s for the window to show `text`.
wait_for_text() {
  for _ in $(seq 600); do
    tmux -L "$socket" capture-pane -p 2> /dev/null | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  echo "never shown: '$1'; the window holds:"
  tmux -L "$socket" capture-pane -p
  return 1
}

wait_for_file() {
  for _ in $(seq 600); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  echo "the program did not end"
  return 1
}

# start <switches>: the program in a new window, with the pty's modes taken before and after.
start() {
  rm -f "$work"/status "$work"/before "$work"/after
  printf -v run '%q ' "${wine[@]}" "$program" "$@"
  stop_window
  # A tmux server of its own for each run.
  runs=$((runs + 1))
  socket="heliotab-console-$$-$runs"
  tmux -L "$socket" new-session -d -x 80 -y 25 \
    "stty -g > $work/before; TZ=UTC $run; echo \$? > $work/status; stty -g > $work/after; sleep 600"
}

# finish <name> <expected status>
finish() {
  wait_for_file "$work/status" || return 1
  for _ in $(seq 50); do [ -s "$work/after" ] && break; sleep 0.1; done
  local status
  status=$(cat "$work/status")
  if [ "$status" != "$2" ]; then
    echo "FAIL: $1: status $status, expected $2"
    return 1
  fi
  if ! cmp -s "$work/before" "$work/after"; then
    echo "FAIL: $1: the pty's modes changed: $(cat "$work/before") -> $(cat "$work/after")"
    return 1
  fi
  echo "as expected: $1 (status $status, the pty's modes as before)"
}

keys() {
  for key; do
    tmux -L "$socket" send-keys "$key"
    sleep 0.05
  done
}

failures=0

start
wait_for_text "Please enter the day(#) of the Month" || failures=$((failures + 1))
keys 2 1 BSpace 2 Enter
wait_for_text "Month 22" || failures=$((failures + 1))
wait_for_text "Please enter the month(#) of the Year" || failures=$((failures + 1))
keys C-c
finish "Ctrl-C at a question" 130 || failures=$((failures + 1))

start
wait_for_text "HELIOTAB" || failures=$((failures + 1))
keys C-c
finish "Ctrl-C during the title's pauses" 130 || failures=$((failures + 1))

start /d21 /m6 /y87
wait_for_text "Enter your Latitude" || failures=$((failures + 1))
keys 4 0 Escape 3 9 . 5 Enter 7 5 Enter
wait_for_text "Did you wish to continue" || failures=$((failures + 1))
keys n Enter
finish "answers typed, Escape clearing one, and N at the continue question" 0 ||
  failures=$((failures + 1))

start /?
wait_for_text "Hit any key to Continue" || failures=$((failures + 1))
keys Up
wait_for_text "c or C will return to Program" || failures=$((failures + 1))
keys Escape
finish "an arrow key turns the help page, Escape leaves" 0 || failures=$((failures + 1))

[ "$failures" -eq 0 ]
