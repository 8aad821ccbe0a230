#!/bin/sh
# Starts a program on a game folder under SDL's dummy video driver, lets it run until it has
# started and asks it to end as the system would; passes when it was still running and then
# ended with 0, and the temporary files that an earlier run stopped in the middle of a save left
# in the user data folder are gone (other files stay).
# Usage: start_and_end.sh PROGRAM DATA_FOLDER
set -u
program=$1
data=$2
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
user=$config/$(basename "$program")
mkdir -p "$user"
for name in SaveDat5.NV7.Ab12Cd savedata.nv7.x1Y2z3 notes.txt; do
  : >"$user/$name"
done
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$config XDG_DATA_HOME=$config \
  XDG_RUNTIME_DIR=$config "$program" --data-dir "$data" &
pid=$!
if ! sh "$(dirname "$0")/wait_started.sh" "$pid"; then
  if kill -KILL "$pid" 2>/dev/null; then
    echo "the program did not start"
  else
    wait "$pid"
    echo "the program ended early with status $?"
  fi
  exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
echo "the program ended with status $status"
for name in SaveDat5.NV7.Ab12Cd savedata.nv7.x1Y2z3; do
  if [ -e "$user/$name" ]; then
    echo "the leftover $name is still there"
    status=1
  fi
done
[ -e "$user/notes.txt" ] || { echo "another file was removed"; status=1; }
exit "$status"
