#!/bin/sh
# The system's requests to stop end the program as its quit does: a hang-up (the terminal that
# started it closed), an interrupt (Ctrl+C) and a termination each end it with status 0 and the
# system data written, once it runs (games: its sound started; the settings program: its
# handlers set). A program started with hang-ups ignored (nohup) keeps running through one.
# Under SDL's dummy drivers.
# Usage: stop_requests.sh PROGRAM DATA_FOLDER
set -u
program=$1
data=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"
name=$(basename "$program")
key=NAVOLA7
[ "$name" = nv7zt ] && key=NAVOLA7ZT

# Whether process $1 has its handler of signal number $2 set (the SigCgt mask of /proc).
catches() {
  mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
  [ -n "$mask" ] && [ $((0x$mask >> ($2 - 1) & 1)) -eq 1 ]
}

# start [ignore-hangup]: the program in the background ($pid), with the interrupt at its default
# (a script's background job ignores it otherwise) and, when asked, hang-ups ignored.
start() {
  rm -rf "$work/config" "$work/user"
  mkdir -p "$work/config/$name/Software/VANT" "$work/user"
  mkdir -m 700 -p "$work/run"
  # The base edition's settings confirmed, else it runs its settings program instead.
  printf 'number FullScreen=0\nnumber Environment=1\n' \
    >"$work/config/$name/Software/VANT/$key.settings"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/user" XDG_RUNTIME_DIR="$work/run" python3 -c '
import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
if sys.argv[1] == "ignore-hangup":
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
os.execv(sys.argv[2], sys.argv[2:])' "${1:-}" "$program" --data-dir "$data" >"$work/out" 2>&1 &
  pid=$!
}

# running: once the program runs (a game's sound thread, or the settings program's handlers),
# plus a moment; false when it ended first or took ten minutes.
running() {
  if [ "$name" = nv7setup ]; then
    tries=0
    while ! catches "$pid" 15; do
      tries=$((tries + 1))
      [ "$tries" -lt 2400 ] && kill -0 "$pid" 2>/dev/null || return 1
      sleep 0.25
    done
    sleep 1
    kill -0 "$pid" 2>/dev/null
  else
    sh "$(dirname "$0")/wait_started.sh" "$pid"
  fi
}

for signal in HUP INT TERM; do
  start
  if ! running; then
    fail "SIG$signal: the program did not start: $(tail -n 3 "$work/out")"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    continue
  fi
  kill -"$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal: ended with status $status, not 0: $(tail -n 3 "$work/out")"
  if [ "$name" != nv7setup ] && [ ! -s "$work/user/$name/savedata.nv7" ]; then
    fail "SIG$signal: the system data was not written"
  fi
done

start ignore-hangup
if running; then
  kill -HUP "$pid"
  sleep 1
  kill -0 "$pid" 2>/dev/null || fail "a hang-up ignored from the start ended the program"
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "SIGTERM after an ignored hang-up: status $status, not 0"
else
  fail "with hang-ups ignored, the program did not start: $(tail -n 3 "$work/out")"
  kill -KILL "$pid" 2>/dev/null
fi
finish "stop requests of $name"
