#!/bin/sh
# A message box shown through a helper process (SDL runs zenity for it; a zenity of the test's
# stands in, waiting as a box waits for its answer) must not outlive the program: the program is
# killed while its box is up, and the helper must be gone soon after.
# Usage: message_box_helper.sh PROGRAM DATA_FOLDER
set -u
program=$1
data=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

mkdir -m 700 "$work/run"
mkdir "$work/bin"
cat >"$work/bin/zenity" <<HELPER
#!/bin/sh
echo \$\$ >"$work/helper.pid"
exec sleep 120
HELPER
chmod +x "$work/bin/zenity"

# Alive and not a zombie waiting to be reaped.
alive() {
  state=$(ps -o stat= -p "$1" 2>/dev/null)
  [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# A folder without its message file: the start's check shows its box.
folder=$(linked_copy "$data" no-messages mesfile.nv7)
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" SDL_VIDEODRIVER=dummy \
  SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/user" \
  XDG_RUNTIME_DIR="$work/run" "$program" --data-dir "$folder" >"$work/out" 2>&1 &
pid=$!
tries=0
while [ ! -s "$work/helper.pid" ] && [ "$tries" -lt 80 ]; do
  sleep 0.25
  tries=$((tries + 1))
done
if [ ! -s "$work/helper.pid" ]; then
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  fail "the box's helper never started: $(cat "$work/out")"
  finish "message box helper cases"
fi
helper=$(cat "$work/helper.pid")
kill -KILL "$pid"
wait "$pid"
tries=0
while alive "$helper" && [ "$tries" -lt 20 ]; do
  sleep 0.25
  tries=$((tries + 1))
done
if alive "$helper"; then
  kill -KILL "$helper"
  fail "the box's helper outlived the program"
fi
finish "message box helper cases"
