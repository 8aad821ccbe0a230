#!/bin/sh
# What --record FILE does with FILE, under SDL's dummy drivers: a start that ends before the
# program plays (a game folder the start refuses; the base edition's settings program run in its
# place) leaves FILE as it was and says that nothing was recorded; a FILE that cannot be written
# (a read-only file, a missing folder) or is no file (a folder, a named pipe, never waited on) is
# refused with status 2, named with the reason, and left as it was; a run that plays writes FILE
# whole. (The time limits only stop a start that hangs.)
# Usage: record_outputs.sh PROGRAM DATA_FOLDER enhanced|base
set -u
program=$1
data=$2
edition=$3
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"
name=$(basename "$program")
key=NAVOLA7
[ "$name" = nv7zt ] && key=NAVOLA7ZT
settings=$work/config/$name/Software/VANT/$key.settings
mkdir -p "$(dirname "$settings")" "$work/user"
mkdir -m 700 "$work/run"
# Windowed, and the base edition's settings saved once (else its settings program runs).
printf 'number FullScreen=0\nnumber Environment=1\n' >"$settings"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/user" XDG_RUNTIME_DIR="$work/run"

kept="an earlier recording the user keeps"
# record CASE STATUS SAID PROGRAM_FILE GAME_FOLDER: records into $work/kept.session, which holds
# $kept; passes when the start ends with STATUS, says SAID, and the file is as it was.
record() {
  case_name=$1
  expected=$2
  said=$3
  shift 3
  printf '%s\n' "$kept" >"$work/kept.session"
  timeout 600 "$1" --data-dir "$2" --record "$work/kept.session" --random-input 1 --frames 60 \
    >"$work/out" 2>&1
  status=$?
  [ "$status" -eq "$expected" ] ||
    fail "$case_name: status $status, not $expected: $(cat "$work/out")"
  grep -qF -- "$said" "$work/out" || fail "$case_name: no '$said' in: $(cat "$work/out")"
  grep -q "recorded [0-9]* frames" "$work/out" && fail "$case_name: it told of frames recorded"
  [ "$(cat "$work/kept.session")" = "$kept" ] ||
    fail "$case_name: the file was replaced: '$(head -c 200 "$work/kept.session")'"
}

nothing="nothing was recorded into $work/kept.session"
folder=$(linked_copy "$data" cut-messages mesfile.nv7)
head -c 2000 "$data/mesfile.nv7" >"$folder/mesfile.nv7"
record "a game folder the start refuses" 1 "$nothing" "$program" "$folder"

if [ "$edition" = base ]; then
  # Settings never saved: the settings program (a stand-in beside a copy of the program, which
  # says it ran) starts in the game's place, and the game ends.
  mkdir -p "$work/bin"
  cp "$program" "$work/bin/$name"
  printf '#!/bin/sh\n: >"%s/settings-program-ran"\n' "$work" >"$work/bin/nv7setup"
  chmod +x "$work/bin/nv7setup"
  printf 'number FullScreen=0\nnumber Environment=0\n' >"$settings"
  record "the settings program run in the game's place" 0 "$nothing" "$work/bin/$name" "$data"
  waited=0
  while [ ! -e "$work/settings-program-ran" ] && [ "$waited" -lt 1200 ]; do
    sleep 0.5
    waited=$((waited + 1))
  done
  [ -e "$work/settings-program-ran" ] || fail "the settings program did not run"
  printf 'number FullScreen=0\nnumber Environment=1\n' >"$settings"
fi

# A file it cannot write: read-only (kept whoever runs the program), or in no folder.
chmod 444 "$work/kept.session"
record "a read-only file" 2 "cannot write the session $work/kept.session: Permission denied" \
  "$program" "$data"
chmod 644 "$work/kept.session"
timeout 600 "$program" --data-dir "$data" --record "$work/none/play.session" >"$work/out" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "a file in no folder: status $status, not 2: $(cat "$work/out")"
grep -qF "cannot write the session $work/none/play.session: No such file or directory" \
  "$work/out" || fail "a file in no folder is not named with the reason: $(cat "$work/out")"

# No file: a folder, a named pipe; each stays what it was.
mkdir -p "$work/folder.session"
mkfifo "$work/pipe.session"
for target in "$work/folder.session:a folder" "$work/pipe.session:a named pipe"; do
  file=${target%%:*}
  timeout 600 "$program" --data-dir "$data" --record "$file" >"$work/out" 2>&1
  status=$?
  [ "$status" -eq 2 ] || fail "--record $file: status $status, not 2: $(cat "$work/out")"
  grep -qF "cannot record into $file: it is ${target#*:}, not a file" "$work/out" ||
    fail "--record $file is not named as ${target#*:}: $(cat "$work/out")"
done
[ -d "$work/folder.session" ] && [ -p "$work/pipe.session" ] ||
  fail "a folder or a named pipe given to --record is no longer one"

# A run that plays writes the file whole: its header, its input and its end.
printf '%s\n' "$kept" >"$work/kept.session"
timeout 600 "$program" --data-dir "$data" --record "$work/kept.session" --random-input 1 \
  --frames 60 >"$work/out" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a run that plays: status $status: $(cat "$work/out")"
grep -q "recorded [1-9][0-9]* frames into $work/kept.session" "$work/out" ||
  fail "a run that plays did not say what it recorded: $(cat "$work/out")"
[ "$(head -n 1 "$work/kept.session")" = "nv7 session 1" ] && grep -q '^end [1-9]' "$work/kept.session" ||
  fail "a run that plays did not write its session whole: $(head -c 300 "$work/kept.session")"
ls -A "$work" | grep -q 'nv7-partial' && fail "a recording left a temporary: $(ls -A "$work")"
finish "recording outputs of $name"
