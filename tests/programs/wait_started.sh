#!/bin/sh
# Waits until the program of process PID has started its sound (its window and its answer to
# the system's request to end come before), then lets it run a few frames. Fails when the
# process ends first, or has not started within ten minutes: only a start that hangs takes that
# long, however loaded the machine is.
# Usage: wait_started.sh PID
pid=$1
tries=0
while [ "$tries" -lt 2400 ]; do
  kill -0 "$pid" 2>/dev/null || exit 1
  if grep -q SDLAudio /proc/"$pid"/task/*/comm 2>/dev/null; then
    sleep 0.5
    kill -0 "$pid" 2>/dev/null
    exit $?
  fi
  sleep 0.25
  tries=$((tries + 1))
done
exit 1
