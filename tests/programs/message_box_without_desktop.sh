#!/bin/sh
# A message box nobody could see is not shown. Under SDL's dummy video driver, with no display
# named and with one named (SDL's own box, handed the text there, crashed in the process its X11
# box forks, or ran the desktop's zenity), the program writes the box's text to standard error,
# starts no helper process for it (a zenity of the test's stands in and tells whether it ran) and
# its start that cannot go on ends with status 1 and its line naming the file.
# Usage: message_box_without_desktop.sh PROGRAM DATA_FOLDER
set -u
program=$1
data=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

mkdir -m 700 "$work/run"
mkdir "$work/bin"
cat >"$work/bin/zenity" <<HELPER
#!/bin/sh
echo \$\$ >>"$work/helper.ran"
HELPER
chmod +x "$work/bin/zenity"

# expect_no_box CASE FOLDER BOX_TEXT LINE DISPLAY_SETTINGS...: the start on FOLDER shows its box
# with no desktop; BOX_TEXT must be on standard error with the line LINE, and no helper ran.
expect_no_box() {
  case_name=$1
  folder=$2
  box=$3
  line=$4
  shift 4
  rm -f "$work/helper.ran"
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" PATH="$work/bin:$PATH" SDL_VIDEODRIVER=dummy \
    SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/user" \
    XDG_RUNTIME_DIR="$work/run" "$program" --data-dir "$folder" >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 1 ] || fail "$case_name: ended with status $status, not 1: $(cat "$work/out")"
  grep -qF -- "$box" "$work/out" || fail "$case_name: the box's text '$box' is not on standard error"
  grep -qF -- "$line" "$work/out" || fail "$case_name: no '$line' in: $(cat "$work/out")"
  [ ! -e "$work/helper.ran" ] || fail "$case_name: a helper process was started for the box"
  grep -qF "could not be shown" "$work/out" &&
    fail "$case_name: the box was handed to SDL: $(cat "$work/out")"
}

folder=$(linked_copy "$data" no-messages mesfile.nv7)
for display in "" DISPLAY=:97 WAYLAND_DISPLAY=nowhere; do
  case_name="no mesfile.nv7, ${display:-no display}"
  if [ -n "$display" ]; then
    expect_no_box "$case_name" "$folder" "沒有mesfile.nv7。" "mesfile.nv7 is not in the game folder" \
      "$display"
  else
    expect_no_box "$case_name" "$folder" "沒有mesfile.nv7。" "mesfile.nv7 is not in the game folder"
  fi
done
# The enhanced edition's world data library cut short, with a display named.
if [ -e "$data/World0.DLL" ]; then
  folder=$(linked_copy "$data" cut-library World0.DLL)
  head -c 20000 "$data/World0.DLL" >"$folder/World0.DLL"
  expect_no_box "World0.DLL cut, a display named" "$folder" "沒有World0.DLL。" \
    "World0.DLL: cannot be loaded: " DISPLAY=:97
fi
finish "message boxes without a desktop"
