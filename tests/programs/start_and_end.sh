#!/bin/sh
# Starts a program on a game folder under SDL's dummy video driver, lets it run until it has
# started and asks it to end as the system would; passes when it was still running and then
# ended with 0, and the temporary files that an earlier run stopped in the middle of a write left
# beside the files it writes (the slots, the system data, the base edition's route cache in the
# user data folder, the settings) are gone (other files stay).
# Usage: start_and_end.sh PROGRAM DATA_FOLDER
set -u
program=$1
data=$2
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
name=$(basename "$program")
user=$config/$name
key=NAVOLA7
[ "$name" = nv7zt ] && key=NAVOLA7ZT
settings=$config/$name/Software/VANT
mkdir -p "$user" "$settings"
leftovers="$user/SaveDat5.NV7.Ab12Cd $user/savedata.nv7.x1Y2z3 $settings/$key.settings.Se7t1n"
# Only the base edition writes a route cache (a kill during its first write left an empty one).
[ "$name" = nv7 ] && leftovers="$leftovers $user/Route.nv7.Rt9Ab3"
for file in $leftovers "$user/notes.txt"; do
  : >"$file"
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
for file in $leftovers; do
  if [ -e "$file" ]; then
    echo "the leftover $file is still there"
    status=1
  fi
done
[ -e "$user/notes.txt" ] || { echo "another file was removed"; status=1; }
exit "$status"
