#!/bin/sh
# What a replay writes into its output folder, and what it says when it cannot: the outputs an
# earlier replay left there are gone after the next one (every other file stays), and an output
# that cannot be written (a folder standing in its place) is named on standard error with the
# reason and ends the replay with status 5, never 0 and never 3 with a picture that is not there.
# The clearing never follows a link and never takes the run's own inputs: a linked user-data and
# inputs inside what the run clears are refused with status 2 before anything is removed, and
# the folder's own session replayed into it again is whole whatever the run's end.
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

# An earlier run's outputs are cleared; files of the same folder the replay does not write stay.
out=$work/planted
mkdir -p "$out"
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
  session=$2
  shift 2
  out=$work/blocked-$file
  mkdir -p "$out/$file/inside"
  replay "$session" "$out" "$@"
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
mkdir -p "$out/user-data"
ln -s "$work/player" "$out/user-data/folder"
ln -s "$work/player/SaveDat0.NV7" "$out/user-data/SaveDat1.NV7"
replay "$work/session" "$out"
[ "$status" -eq 0 ] || fail "links inside user-data: status $status: $(cat "$out.err")"
[ -L "$out/user-data/folder" ] || [ -L "$out/user-data/SaveDat1.NV7" ] &&
  fail "the replay left the links in user-data: $(ls -A "$out/user-data")"
[ "$(cat "$work/player/SaveDat0.NV7" "$work/player/sub/notes.txt")" = "slot
note" ] || fail "the replay emptied what a link in user-data points to"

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

# A saves file that cannot be copied (an output folder too small for it, on a file system of the
# test's own) is named with where it was to go and the system's reason.
if unshare -rm true 2>/dev/null; then
  out=$work/small
  mkdir -p "$out" "$work/big-saves"
  head -c 300000 /dev/zero >"$work/big-saves/SaveDat0.NV7"
  unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs "$1" && shift && exec "$@"' sh "$out" \
    "$program" --data-dir "$data" --replay "$work/session" --out "$out" \
    --saves "$work/big-saves" >/dev/null 2>"$out.err"
  status=$?
  [ "$status" -eq 2 ] || fail "a saves file too large: status $status, not 2: $(cat "$out.err")"
  said="$work/big-saves/SaveDat0.NV7 cannot be copied to $out/user-data/SaveDat0.NV7"
  grep -qF "$said: No space left on device" "$out.err" ||
    fail "a saves file that cannot be copied: $(cat "$out.err")"
else
  echo "(no mount namespace of the test's own: the saves copy that fails is not tried)"
fi
finish "replay outputs of $name"
