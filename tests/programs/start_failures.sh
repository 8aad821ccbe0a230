#!/bin/sh
# Drives the start-up failures of a program under SDL's dummy drivers: a game folder that does
# not exist or holds no game files; data files missing or damaged, those the game cannot be
# played without and those it can (the title's pictures, the sound effects); and (enhanced
# edition) a world data library that is missing, cannot be loaded, is cut short at many lengths or
# has flipped bits, or lies in the user's data folder, where it must never be loaded. Each
# failure must end with status 1 (never a crash) and a line on standard error naming the folder or
# file; a start that can go on must run until the system asks it to end.
# Usage: start_failures.sh PROGRAM DATA_FOLDER enhanced|base MARKER_LIBRARY
set -u
program=$1
data=$2
edition=$3
marker_library=$4
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

# Its own runtime folder: the single instance's lock of another running program is not ours.
mkdir -m 700 "$work/run"

# Started in the background, the program itself must get the signals, not a shell around it.
run() {
  exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/user" XDG_RUNTIME_DIR="$work/run" NV7_TEST_MARKER="$work/marker" "$program" --data-dir "$@"
}

# A start that fails: nonzero status and the expected text on standard error.
expect_failure() {
  case_name=$1
  folder=$2
  expected=$3
  run "$folder" >"$work/out" 2>&1 &
  pid=$!
  # A failed start ends at once; one still running after ten minutes, however loaded the
  # machine, is a hang.
  waited=0
  while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 1200 ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$case_name: still running"
  fi
  wait "$pid"
  status=$?
  [ "$status" -eq 1 ] || fail "$case_name: ended with status $status, not 1"
  grep -qF -- "$expected" "$work/out" || fail "$case_name: no '$expected' in: $(cat "$work/out")"
}

# The game's message box, which standard error repeats.
expect_box() {
  grep -qF -- "$2" "$work/out" || fail "$1: the game's message '$2' is missing"
}

# A start that goes on: still running once started, ends with 0 when the system asks it to.
expect_running() {
  case_name=$1
  folder=$2
  expected=$3
  run "$folder" >"$work/out" 2>&1 &
  pid=$!
  if sh "$(dirname "$0")/wait_started.sh" "$pid"; then
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || fail "$case_name: ended with status $status when asked to"
  elif kill -KILL "$pid" 2>/dev/null; then
    wait "$pid"
    fail "$case_name: did not start"
  else
    wait "$pid"
    fail "$case_name: ended early with status $?: $(cat "$work/out")"
  fi
  [ -z "$expected" ] || grep -qF -- "$expected" "$work/out" ||
    fail "$case_name: no '$expected' in: $(cat "$work/out")"
}

mkdir -p "$work/empty"
expect_failure "no such folder" "$work/none" "the game folder $work/none does not exist"
expect_failure "no game files" "$work/empty" "the game folder $work/empty holds none of the game's files"

# Data files: one the game cannot be played without ends the start; one it can is told and the
# start goes on.
folder=$(linked_copy "$data" no-messages mesfile.nv7)
expect_failure "no mesfile.nv7" "$folder" \
  "mesfile.nv7 is not in the game folder $folder; the game cannot be played without it"
expect_box "no mesfile.nv7" "沒有mesfile.nv7。"
folder=$(linked_copy "$data" cut-panel OcFrm.nv7)
head -c 300 "$data/OcFrm.nv7" >"$folder/OcFrm.nv7"
expect_failure "OcFrm.nv7 cut" "$folder" "OcFrm.nv7 in $folder "
expect_box "OcFrm.nv7 cut" "OcFrm.nv7已損壞。"
folder=$(linked_copy "$data" cut-map World.dat)
head -c 6000000 "$data/World.dat" >"$folder/World.dat"
expect_failure "World.dat cut" "$folder" "World.dat in $folder is not an ocean map"
folder=$(linked_copy "$data" no-sound SE.nv7)
expect_running "no SE.nv7" "$folder" \
  "SE.nv7 is not in the game folder $folder; the game plays without sound effects"

folder=$(linked_copy "$data" no-title Title.nv7)
expect_running "no title" "$folder" "Title.nv7 is not in the game folder $folder"
folder=$(linked_copy "$data" bad-title Title.nv7)
printf 'LW2 but not really' >"$folder/Title.nv7"
expect_running "damaged title" "$folder" "Title.nv7 in $folder has no readable picture"

if [ "$edition" = enhanced ]; then
  folder=$(linked_copy "$data" no-library World1.DLL)
  expect_failure "no World1.DLL" "$folder" "World1.DLL: not in the game folder $folder"
  grep -qF "沒有World1.DLL。" "$work/out" || fail "no World1.DLL: the game's message is missing"
  folder=$(linked_copy "$data" bad-library World1.DLL)
  printf 'not a shared object' >"$folder/World1.DLL"
  expect_failure "damaged World1.DLL" "$folder" "World1.DLL: cannot be loaded: $folder/World1.DLL"
  grep -qF "沒有World1.DLL。" "$work/out" || fail "damaged World1.DLL: the game's message is missing"

  # A library cut short, at the lengths the loader once crashed on and at others, is refused
  # with the game's message; one with flipped bits is refused the same way, or starts when the
  # flips did no harm.
  size=$(wc -c <"$data/World0.DLL")
  for length in 64 1000 4096 20000 50000 66984 $((size / 2)) $((size - 1)); do
    [ "$length" -lt "$size" ] || continue
    folder=$(linked_copy "$data" "cut-$length" World0.DLL)
    head -c "$length" "$data/World0.DLL" >"$folder/World0.DLL"
    expect_failure "World0.DLL cut to $length bytes" "$folder" "World0.DLL: cannot be loaded: "
    expect_box "World0.DLL cut to $length bytes" "沒有World0.DLL。"
  done
  for seed in 1 2 3 4 5 6; do
    folder=$(linked_copy "$data" "flipped-$seed" World0.DLL)
    python3 - "$data/World0.DLL" "$folder/World0.DLL" "$seed" <<'FLIP'
import random, sys
data = bytearray(open(sys.argv[1], "rb").read())
rng = random.Random(int(sys.argv[3]))
# Half the runs flip bits among the headers and tables the loader reads first.
span = 0x2000 if int(sys.argv[3]) % 2 else len(data)
for _ in range(64):
    data[rng.randrange(span)] ^= 1 << rng.randrange(8)
open(sys.argv[2], "wb").write(data)
FLIP
    run "$folder" >"$work/out" 2>&1 &
    pid=$!
    if sh "$(dirname "$0")/wait_started.sh" "$pid"; then
      kill -TERM "$pid"
      wait "$pid" || fail "World0.DLL with flipped bits ($seed): started, then ended with $?"
    else
      kill -KILL "$pid" 2>/dev/null
      wait "$pid"
      status=$?
      [ "$status" -eq 1 ] || fail "World0.DLL with flipped bits ($seed): ended with status $status"
      grep -qF "沒有World0.DLL。" "$work/out" ||
        fail "World0.DLL with flipped bits ($seed): not refused with the game's message: $(cat "$work/out")"
    fi
  done

  # Libraries and a pack in the user's data folder are never read: the game folder's serve, and
  # the marker library's code does not run.
  folder=$(linked_copy "$data" user-files)
  mkdir -p "$work/user/nv7zt"
  cp "$marker_library" "$work/user/nv7zt/World0.DLL"
  cp "$marker_library" "$work/user/nv7zt/World1.DLL"
  printf 'not a pack' >"$work/user/nv7zt/Title.nv7"
  expect_running "files in the user's folder" "$folder" ""
  grep -q "Title.nv7" "$work/out" && fail "files in the user's folder: Title.nv7 was taken from there"
  [ ! -e "$work/marker" ] || fail "files in the user's folder: the library there was loaded"
fi

finish "start-up cases"
