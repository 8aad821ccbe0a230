#!/bin/sh
# What a replay writes into its output folder, and what it says when it cannot: the outputs an
# earlier replay left there are gone after the next one (every other file stays), and an output
# that cannot be written (a folder standing in its place) is named on standard error with the
# reason and ends the replay with status 5, never 0 and never 3 with a picture that is not there.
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
finish "replay outputs of $name"
