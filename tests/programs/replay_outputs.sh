#!/bin/sh
# What a replay writes into its output folder, and what it says when it cannot: the outputs an
# earlier replay left there are gone after the next one (every other file stays), and an output
# that cannot be written (a folder standing in its place) is named on standard error with the
# reason and ends the replay with status 5, never 0 and never 3 with a picture that is not there.
# The clearing takes only what a replay wrote, in a folder a replay marked as its own (a replay
# stopped in the middle leaves it marked): in any other folder whatever bears an output's name is
# the user's, and the replay is refused (2) naming it. It never follows a link and never takes the
# run's own inputs: a linked user-data and inputs inside what the run clears are refused with
# status 2 before anything is removed, and the folder's own session replayed into it again is
# whole whatever the run's end. A --saves folder is read whole before anything is cleared (its
# files may be links into user-data); one that is no folder, or holds what is no file, is refused
# with status 2, as is a --replay that is no file (a named pipe is never waited on).
# Usage: replay_outputs.sh PROGRAM DATA_FOLDER
set -u
. "$(dirname "$0")/common.sh"
program=$1
data=$2
name=$(basename "$program")
mkdir -p "$work/config" "$work/data" "$work/runtime"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"

# Replays SESSION into the folder OUT with the arguments after; its status in $status, its
# standard error in OUT.err.
replay() {
  session=$1
  out=$2
  shift 2
  "$program" --data-dir "$data" --replay "$session" --out "$out" "$@" >/dev/null 2>"$out.err"
  status=$?
}

# A session written by hand, the program told to quit after two seconds; its first replay gives
# it its checks and its end, and that session replays as recorded.
printf 'nv7 session 1\nprogram %s\nseed 1\nsettings 0 1 1 0 0 0 0\nframe 61 window quit\n' \
  "$name" >"$work/by-hand"
replay "$work/by-hand" "$work/first"
cp "$work/first/session" "$work/session" || {
  fail "the first replay wrote no session (status $status): $(cat "$work/first.err")"
  finish "replay outputs of $name"
}

mark=.nv7-replay-output
[ -f "$work/first/$mark" ] || fail "the replay did not mark its output folder as its own"

# An earlier run's outputs are cleared; files of the same folder the replay does not write stay.
out=$work/planted
replay "$work/session" "$out"
earlier="first-difference.png frame-12.png frame-61.png last-picture.png result.txt session"
others="notes.txt frame-x.png frame-12.png.bak Frame-12.png result.txt.old session.backup
  result.txt.mynote"
for file in $earlier $others; do
  echo "$file of another run" >"$out/$file"
done
replay "$work/session" "$out"
[ "$status" -eq 0 ] || fail "the replay into a folder of earlier outputs ended with $status: $(cat "$out.err")"
for file in first-difference.png frame-12.png frame-61.png; do
  [ -e "$out/$file" ] && fail "the replay left $file of an earlier run"
done
for file in last-picture.png result.txt session; do
  grep -q "of another run" "$out/$file" && fail "the replay left $file of an earlier run"
done
grep -qx "$(head -n 1 "$work/first/result.txt")" "$out/result.txt" ||
  fail "the replay's result.txt is not this run's: $(cat "$out/result.txt")"
cmp -s "$out/session" "$work/session" || fail "the session the replay met is not the one it played"
for file in $others; do
  grep -q "^$file of another run" "$out/$file" || fail "the replay removed or changed $file"
done

# A folder standing where an output goes: status 5 and the output named with the reason (the
# other outputs are written all the same).
# blocked NAME SESSION [ARGUMENTS...]
blocked() {
  file=$1
  played=$2
  shift 2
  out=$work/blocked-$file
  replay "$work/session" "$out"
  rm -f "$out/$file"
  mkdir -p "$out/$file/inside"
  replay "$played" "$out" "$@"
  [ "$status" -eq 5 ] || fail "a folder in the place of $file: status $status, not 5: $(cat "$out.err")"
  grep -q "cannot write $out/$file: ." "$out.err" ||
    fail "a folder in the place of $file is not named: $(cat "$out.err")"
  [ -d "$out/$file/inside" ] || fail "the replay removed the folder $file"
}
for file in result.txt last-picture.png session; do
  blocked "$file" "$work/session"
done
[ -s "$work/blocked-result.txt/last-picture.png" ] || fail "no last picture beside a blocked result"
# The pictures of --pictures: the one of the frame 60.
blocked frame-60.png "$work/session" --pictures
# The picture of the first difference, where the replay would otherwise end with 3.
sed '0,/^check /s/ picture [0-9a-f]* / picture 0000000000000000 /' "$work/session" >"$work/differs"
replay "$work/differs" "$work/differs.out"
[ "$status" -eq 3 ] && [ -s "$work/differs.out/first-difference.png" ] ||
  fail "a picture that differs: status $status, not 3 with first-difference.png"
blocked first-difference.png "$work/differs"
grep -q "the picture differs" "$work/blocked-first-difference.png.err" ||
  fail "the replay with its first difference blocked does not say where the picture differs"

# A user-data that is a link (say, to the player's own save folder) is refused and named; the
# folder it points to keeps every file, its subfolders too. Links inside a user-data of the
# replay's own are removed themselves, never followed.
out=$work/linked
mkdir -p "$out" "$work/player/sub"
echo slot >"$work/player/SaveDat0.NV7"
echo note >"$work/player/sub/notes.txt"
ln -s "$work/player" "$out/user-data"
replay "$work/session" "$out"
[ "$status" -eq 2 ] || fail "a linked user-data: status $status, not 2: $(cat "$out.err")"
grep -q "$out/user-data is a symbolic link" "$out.err" ||
  fail "a linked user-data is not named: $(cat "$out.err")"
[ -L "$out/user-data" ] || fail "the replay removed the link user-data"
[ "$(cat "$work/player/SaveDat0.NV7" "$work/player/sub/notes.txt")" = "slot
note" ] || fail "the replay emptied the folder its linked user-data points to"
rm "$out/user-data"
replay "$work/session" "$out"
ln -s "$work/player" "$out/user-data/folder"
ln -s "$work/player/SaveDat0.NV7" "$out/user-data/SaveDat1.NV7"
replay "$work/session" "$out"
[ "$status" -eq 0 ] || fail "links inside user-data: status $status: $(cat "$out.err")"
[ -L "$out/user-data/folder" ] || [ -L "$out/user-data/SaveDat1.NV7" ] &&
  fail "the replay left the links in user-data: $(ls -A "$out/user-data")"
[ "$(cat "$work/player/SaveDat0.NV7" "$work/player/sub/notes.txt")" = "slot
note" ] || fail "the replay emptied what a link in user-data points to"

# A folder no replay marked is the user's: what bears an output's name there (his own user-data/
# with its subfolders, a session, a result, a picture) is never cleared or replaced. The replay
# is refused naming each, before anything is touched, whether the folder is named or is `.`.
mine=$work/mine
mkdir -p "$mine/user-data/sub"
echo slot >"$mine/user-data/SaveDat0.NV7"
echo note >"$mine/user-data/sub/notes.txt"
for file in session result.txt frame-3.png notes.txt; do
  echo "my $file" >"$mine/$file"
done
listing=$(ls -AR "$mine")
for spelling in "$mine" .; do
  (cd "$mine" && exec "$program" --data-dir "$data" --replay "$work/session" --out "$spelling") \
    >/dev/null 2>"$work/mine.err"
  status=$?
  [ "$status" -eq 2 ] || fail "--out $spelling, a folder of the user's: status $status, not 2: $(cat "$work/mine.err")"
  for entry in user-data session result.txt frame-3.png; do
    grep -qF "$spelling/$entry" "$work/mine.err" ||
      fail "--out $spelling: $entry of the user's is not named: $(cat "$work/mine.err")"
  done
  [ "$(ls -AR "$mine")" = "$listing" ] || fail "--out $spelling: the replay touched the user's folder"
  for file in session result.txt frame-3.png notes.txt; do
    [ "$(cat "$mine/$file")" = "my $file" ] || fail "--out $spelling: the replay changed $file"
  done
  [ "$(cat "$mine/user-data/SaveDat0.NV7" "$mine/user-data/sub/notes.txt")" = "slot
note" ] || fail "--out $spelling: the replay emptied the user's user-data"
done

# A replay stopped in the middle (killed while it plays a long session) left its folder marked:
# the next replay into it clears what the stopped one wrote and runs.
printf 'nv7 session 1\nprogram %s\nseed 1\nsettings 0 1 1 0 0 0 0\nframe 1000000 window quit\n' \
  "$name" >"$work/long"
out=$work/stopped
"$program" --data-dir "$data" --replay "$work/long" --out "$out" >/dev/null 2>&1 &
pid=$!
while kill -0 "$pid" 2>/dev/null && [ ! -d "$out/user-data" ]; do
  sleep 0.1
done
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
[ -f "$out/$mark" ] || fail "a replay stopped in the middle left its folder unmarked: $(ls -A "$out")"
replay "$work/session" "$out"
[ "$status" -eq 0 ] || fail "a replay into the folder of a stopped one: status $status: $(cat "$out.err")"
cmp -s "$out/session" "$work/session" || fail "the replay into the folder of a stopped one wrote no session"

# The folder's own session replayed into it again (the way to refresh it) is whole whatever the
# run's end: kept as it was by a run whose session no longer fits (4), the session met (the same
# here) after a run as recorded, which keeps its mode.
out=$work/again
mkdir -p "$out"
sed '0,/^check /s/ screen .*/ screen elsewhere/' "$work/session" >"$work/lost"
cp "$work/lost" "$out/session"
replay "$out/session" "$out"
[ "$status" -eq 4 ] ||
  fail "a session that no longer fits: status $status, not 4: $(cat "$out.err")"
cmp -s "$out/session" "$work/lost" || fail "a replay ending 4 did not leave its own session whole"
cp "$work/session" "$out/session"
chmod 600 "$out/session"
replay "$out/session" "$out"
[ "$status" -eq 0 ] || fail "the folder's session replayed again: status $status: $(cat "$out.err")"
cmp -s "$out/session" "$work/session" || fail "the folder's session replayed again is not whole"
[ "$(stat -c %a "$out/session")" = 600 ] ||
  fail "the session written over a private one is $(stat -c %a "$out/session"), not 600"

# Inputs inside what the run clears (the saves of the last replay in its user-data, however the
# folder is spelt; a session kept in user-data or as another output) are refused and named
# before anything is removed.
out=$work/inputs
ln -s "$out/user-data" "$work/saves-link"
# refused INPUT ARGUMENTS...: the replay with the arguments ends 2 naming INPUT, every file stays.
refused() {
  input=$1
  shift
  rm -rf "$out"
  mkdir -p "$out/user-data/sub"
  echo slot >"$out/user-data/SaveDat0.NV7"
  echo slot >"$out/user-data/sub/SaveDat0.NV7"
  cp "$work/session" "$out/user-data/sub/play.session"
  cp "$work/session" "$out/result.txt"
  "$program" --data-dir "$data" "$@" --out "$out" >/dev/null 2>"$work/inputs.err"
  status=$?
  [ "$status" -eq 2 ] || fail "$*: status $status, not 2: $(cat "$work/inputs.err")"
  grep -qF -- "$input" "$work/inputs.err" ||
    fail "$*: $input is not named: $(cat "$work/inputs.err")"
  [ "$(cat "$out/user-data/SaveDat0.NV7" "$out/user-data/sub/SaveDat0.NV7")" = "slot
slot" ] && cmp -s "$out/user-data/sub/play.session" "$work/session" &&
    cmp -s "$out/result.txt" "$work/session" || fail "$*: an input was removed"
}
for saves in "$out/user-data" "$out/user-data/" "$out/user-data/sub" "$work/saves-link"; do
  refused "$saves" --replay "$work/session" --saves "$saves"
done
refused "$out/user-data/sub/play.session" --replay "$out/user-data/sub/play.session"
refused "$out/result.txt" --replay "$out/result.txt"

# A --saves folder that cannot give the files a run starts with is refused, naming it and why,
# before anything of the output folder is touched: one that does not exist, a file, a named pipe
# (never waited on), and folders holding a named pipe or a folder among their files.
out=$work/saves-refused
replay "$work/session" "$out"
listing=$(ls -lAR --time-style=full-iso "$out")
bad=$work/bad-saves
mkdir -p "$bad/holds-pipe" "$bad/holds-folder/SaveDat0.NV7"
: >"$bad/file"
mkfifo "$bad/pipe" "$bad/holds-pipe/SaveDat0.NV7"
# saves_refused FOLDER WHAT: the replay with --saves FOLDER ends 2 saying WHAT; nothing changed.
saves_refused() {
  timeout 600 "$program" --data-dir "$data" --replay "$work/session" --out "$out" --saves "$1" \
    >/dev/null 2>"$work/saves.err"
  status=$?
  [ "$status" -eq 2 ] || fail "--saves $1: status $status, not 2: $(cat "$work/saves.err")"
  grep -qF -- "$2" "$work/saves.err" || fail "--saves $1: no '$2' in: $(cat "$work/saves.err")"
  [ "$(ls -lAR --time-style=full-iso "$out")" = "$listing" ] ||
    fail "--saves $1: the output folder was touched"
}
saves_refused "$bad/none" "its saves folder $bad/none does not exist"
saves_refused "$bad/file" "its saves folder $bad/file is a file, not a folder"
saves_refused "$bad/pipe" "its saves folder $bad/pipe is a named pipe, not a folder"
saves_refused "$bad/holds-pipe" "$bad/holds-pipe/SaveDat0.NV7 is a named pipe, not a file"
saves_refused "$bad/holds-folder" "$bad/holds-folder/SaveDat0.NV7 is a folder, not a file"
if [ "$(id -u)" -ne 0 ]; then
  mkdir -m 000 "$bad/unreadable"
  saves_refused "$bad/unreadable" "its saves folder $bad/unreadable cannot be read: Permission denied"
else
  echo "(run by the superuser, who reads every folder: an unreadable saves folder is not tried)"
fi

# A --replay that is no file is refused at once (a named pipe is never waited on), naming it.
mkfifo "$work/pipe.session"
for input in "$work/pipe.session:a named pipe" "$bad:a folder" "/dev/null:a device"; do
  session=${input%%:*}
  timeout 600 "$program" --data-dir "$data" --replay "$session" --out "$work/no-file" \
    >/dev/null 2>"$work/no-file.err"
  status=$?
  [ "$status" -eq 2 ] || fail "--replay $session: status $status, not 2: $(cat "$work/no-file.err")"
  grep -qF "the session $session is refused: it is ${input#*:}, not a file" "$work/no-file.err" ||
    fail "--replay $session is not named as ${input#*:}: $(cat "$work/no-file.err")"
done
timeout 600 "$program" --data-dir "$data" --replay "$work/session" --out "$work/pipe.session" \
  >/dev/null 2>"$work/no-file.err"
status=$?
[ "$status" -eq 2 ] && grep -qF "its output folder $work/pipe.session is a named pipe, not a folder" \
  "$work/no-file.err" || fail "--out a named pipe: status $status: $(cat "$work/no-file.err")"
[ -p "$work/pipe.session" ] || fail "the named pipe given to --replay or --out is no longer one"
[ -e "$work/no-file" ] && fail "a refused replay made its output folder"

# Saves that are links into the output folder's user-data/ are read before it is cleared: the run
# starts from them, or, when they are not what the session starts with, it is refused with every
# file as it was. The session starts with the system data a first replay wrote.
set -- $(grep '^file savedata.nv7 ' "$work/first/result.txt")
if [ $# -eq 4 ]; then
  cp "$work/first/user-data/savedata.nv7" "$work/start-savedata"
  mkdir -p "$work/start-saves"
  cp "$work/start-savedata" "$work/start-saves/savedata.nv7"
  printf 'nv7 session 1\nprogram %s\nseed 1\nsettings 0 1 1 0 0 0 0\nstart-file savedata.nv7 %s %s\nframe 61 window quit\n' \
    "$name" "$3" "$4" >"$work/starts-with"
  replay "$work/starts-with" "$work/starts-first" --saves "$work/start-saves"
  cp "$work/starts-first/session" "$work/starts-session" ||
    fail "the session that starts with savedata.nv7 did not replay: $(cat "$work/starts-first.err")"
  out=$work/linked-saves
  replay "$work/session" "$out"
  mkdir -p "$work/links"
  ln -s "$out/user-data/savedata.nv7" "$work/links/savedata.nv7"
  cp "$work/start-savedata" "$out/user-data/savedata.nv7"
  replay "$work/starts-session" "$out" --saves "$work/links"
  [ "$status" -eq 0 ] ||
    fail "saves linked into user-data: status $status, not 0: $(cat "$out.err")"
  cp "$work/start-savedata" "$out/user-data/savedata.nv7"
  cp "$out/result.txt" "$work/linked-result"
  replay "$work/session" "$out" --saves "$work/links"
  [ "$status" -eq 2 ] ||
    fail "saves linked into user-data that the session does not start with: status $status, not 2"
  grep -qF "it starts without savedata.nv7, which --saves gives" "$out.err" ||
    fail "saves the session does not start with are not named: $(cat "$out.err")"
  cmp -s "$out/user-data/savedata.nv7" "$work/start-savedata" && [ -L "$work/links/savedata.nv7" ] &&
    cmp -s "$out/result.txt" "$work/linked-result" ||
    fail "a replay refused for its linked saves changed them or the outputs"
else
  fail "the first replay wrote no savedata.nv7: $(cat "$work/first/result.txt")"
fi

# A saves file that cannot be copied (an output folder too small for it, on a file system of the
# test's own) is named with where it was to go and the system's reason. The session and its saves
# are a golden session's, whose first file is larger than the folder.
for saves in "$(dirname "$0")/../sessions/$name"/*.saves; do
  break
done
if unshare -rm true 2>/dev/null; then
  out=$work/small
  mkdir -p "$out"
  first=$(LC_ALL=C ls "$saves" | head -n 1)
  unshare -rm sh -c 'mount -t tmpfs -o size=32k tmpfs "$1" && shift && exec "$@"' sh "$out" \
    "$program" --data-dir "$data" --replay "${saves%.saves}.session" --out "$out" \
    --saves "$saves" >/dev/null 2>"$out.err"
  status=$?
  [ "$status" -eq 2 ] || fail "a saves file too large: status $status, not 2: $(cat "$out.err")"
  said="$saves/$first cannot be copied to $out/user-data/$first"
  grep -qF "$said: No space left on device" "$out.err" ||
    fail "a saves file that cannot be copied: $(cat "$out.err")"
else
  echo "(no mount namespace of the test's own: the saves copy that fails is not tried)"
fi
finish "replay outputs of $name"
