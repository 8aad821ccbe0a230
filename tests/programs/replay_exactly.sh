#!/bin/sh
# A session recorded from a run of random input replays exactly: twice as fast as the machine
# goes, and once more at the pace it was recorded at (as on a much slower machine), every replay
# reaches the recorded end with the same frames, picture, world and files. A replay clears what
# an earlier one stopped in the middle left in its output folder.
# Usage: replay_exactly.sh PROGRAM DATA_FOLDER
set -u
. "$(dirname "$0")/common.sh"
program=$1
data=$2
name=$(basename "$program")
key=NAVOLA7
[ "$name" = nv7zt ] && key=NAVOLA7ZT
mkdir -p "$work/config/$name/Software/VANT" "$work/data" "$work/runtime"
# Windowed, and the base edition's settings saved once (else its settings program runs).
printf 'number FullScreen=0\nnumber Environment=1\n' >"$work/config/$name/Software/VANT/$key.settings"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"

# What a recording and a replay stopped while they wrote a file left beside it: the temporary
# names of the files they write; one of a file they do not write, and one of the older form.
: >"$work/.session.nv7-partial.Qw12Er"
mkdir -p "$work/again"
ours=".frame-404.png.nv7-partial.spvWhO .result.txt.nv7-partial.Ab12Cd .session.nv7-partial.xY34zW
  .last-picture.png.nv7-partial.k9L0mN .first-difference.png.nv7-partial.Zz99Aa"
others=".notes.txt.nv7-partial.Ab12Cd session.xY34zW"
for leftover in $ours $others; do
  : >"$work/again/$leftover"
done

# Five seconds of a random player, told to quit then as the system would (if it has not left).
"$program" --data-dir "$data" --record "$work/session" --random-input 7 --frames 150 >/dev/null ||
  fail "the recording ended with status $?"
grep -q '^end ' "$work/session" || fail "the recording has no end"
[ -e "$work/.session.nv7-partial.Qw12Er" ] &&
  fail "a recording into the file left the temporary of an earlier one"

replay() {
  run=$1
  shift
  "$program" --data-dir "$data" --replay "$work/session" --out "$work/$run" "$@" >/dev/null ||
    fail "replay $run ended with status $?"
}
replay fast
replay again
# The replay into a folder cleared the temporaries of its own files there, and only those.
for leftover in $ours; do
  [ -e "$work/again/$leftover" ] && fail "the replay left $leftover in its output folder"
done
for file in $others; do
  [ -e "$work/again/$file" ] || fail "the replay removed $file, which it did not write"
done
replay paced --watch
for run in again paced; do
  cmp -s "$work/fast/result.txt" "$work/$run/result.txt" ||
    fail "replay $run reached another end: $(diff "$work/fast/result.txt" "$work/$run/result.txt")"
done
grep -q '^frames [1-9]' "$work/fast/result.txt" || fail "the replay ran no frame"

# A replay of SESSION on FOLDER that must stop where the session no longer fits the program: it
# ends with its own status and names the frame, the screen and WHY (a pattern).
expect_lost() {
  case_name=$1
  folder=$2
  session=$3
  why=$4
  # A replay that waits for ever instead (status 124) fails; the bound is far above a replay's
  # time on any machine.
  timeout 900 "$program" --data-dir "$folder" --replay "$session" --out "$work/$case_name.out" \
    >/dev/null 2>"$work/$case_name.err"
  status=$?
  [ "$status" -eq 4 ] || fail "$case_name: ended with status $status, not 4"
  grep -q "no longer fits the program: frame [0-9]* (screen .*): $why" "$work/$case_name.err" ||
    fail "$case_name: the replay did not name the frame, screen and reason: $(cat "$work/$case_name.err")"
}

# A session that no longer fits the program (the recording met another screen) stops there.
sed '0,/^check /s/ screen .*/ screen title: CSomeOtherView/' "$work/session" >"$work/changed"
expect_lost changed "$data" "$work/changed" "the recording met the screen title: CSomeOtherView"
# The same on a game folder whose ocean screen's pictures are damaged: the program stops its start
# with a message box the recording never answered (a message box the recording does not answer,
# wherever it comes, ends the replay so).
damaged=$(linked_copy "$data" damaged OcFrm.nv7)
head -c 300 "$data/OcFrm.nv7" >"$damaged/OcFrm.nv7"
expect_lost damaged "$damaged" "$work/session" "the program asks "
# A box at the start after which the program plays on (no music pack, no sound effects, an empty
# title pack) ends the replay the same way, before the title.
for file in BGM.nv7 SE.nv7 Title.nv7; do
  folder=$(linked_copy "$data" "box-$file" "$file")
  [ "$file" = Title.nv7 ] && : >"$folder/$file"
  expect_lost "box-$file" "$folder" "$work/session" "the program asks "
done
# A changed picture is told with its frame and screen, and the replay goes on to the end.
sed '0,/^check /s/ picture [0-9a-f]* / picture 0000000000000000 /' "$work/session" >"$work/picture"
"$program" --data-dir "$data" --replay "$work/picture" --out "$work/picture.out" \
  >/dev/null 2>"$work/picture.err"
status=$?
[ "$status" -eq 3 ] || fail "a session whose picture differs ended with status $status, not 3"
grep -q '^picture-differs frame [0-9]* (screen ' "$work/picture.out/result.txt" ||
  fail "the result does not name where the picture differs"
cmp -s "$work/picture.out/session" "$work/fast/session" ||
  fail "the session written back is not the one recorded"
finish "replays of $name"
