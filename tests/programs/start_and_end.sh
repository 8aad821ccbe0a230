#!/bin/sh
# Starts a program on a game folder under SDL's dummy video driver, lets it run until it has
# started and asks it to end as the system would; passes when it was still running and then
# ended with 0, and the temporary files that an earlier run stopped in the middle of a write left
# beside the files it writes (the slots, the system data, the base edition's route cache in the
# user data folder, the settings) are gone; other files stay, the player's own copies beside a
# slot and an older version's temporaries ("NAME.XXXXXX") too.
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
leftovers="$user/.SaveDat5.NV7.nv7-partial.Ab12Cd $user/.savedata.nv7.nv7-partial.x1Y2z3
  $settings/.$key.settings.nv7-partial.Se7t1n"
# Only the base edition writes a route cache (a kill during its first write left an empty one).
[ "$name" = nv7 ] && leftovers="$leftovers $user/.Route.nv7.nv7-partial.Rt9Ab3"
others="$user/notes.txt $user/SaveDat5.NV7.backup $user/savedata.nv7.mynote
  $user/SaveDat5.NV7.Ab12Cd $settings/$key.settings.backup"
for file in $leftovers $others; do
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
for file in $others; do
  [ -e "$file" ] || { echo "another file, $file, was removed"; status=1; }
done
exit "$status"
