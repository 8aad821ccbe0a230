#!/bin/sh
# nv7pack save info's answer and its exit status: 0 only for a slot the game's load takes; 1 for a
# slot the load refuses or questions; 3 where it gives no verdict, as without the game folder the
# event file revision and the event part are not checked; 2 for a command line whose slot names no
# file or whose game folder is none of the edition's. (tests/tools/save_info_test.cpp holds
# the tool against the load on every kind of damaged slot.)
# Usage: nv7pack_save_checks.sh NV7PACK DATA_FOLDER BASE_DATA_FOLDER SLOT BASE_SLOT CORPUS_FOLDER
#   SLOT: a slot the enhanced program wrote on DATA_FOLDER; BASE_SLOT: one the base program wrote
#   on BASE_DATA_FOLDER; CORPUS_FOLDER: the fuzz seeds of slots (a foreign one and one cut short).
set -u
tool=$1
data=$2
basedata=$3
slot=$4
base=$5
corpus=$6
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

# A copy of a slot with bytes (octal) written at an offset: patched NAME SLOT OFFSET BYTES...
patched() {
  name=$1
  offset=$3
  cp "$2" "$work/$name"
  shift 3
  for byte in "$@"; do
    # shellcheck disable=SC2059
    printf "\\$byte" | dd of="$work/$name" bs=1 seek="$offset" conv=notrunc 2>/dev/null
    offset=$((offset + 1))
  done
  echo "$work/$name"
}

# Passes when the last line of the report of the arguments after the first is $1.
expect_last() {
  line=$1
  shift
  "$tool" "$@" >"$work/out" 2>&1
  [ "$(tail -n 1 "$work/out")" = "$line" ] || fail "$*: the last line is '$(tail -n 1 "$work/out")'"
}

expect 0 "body checksum: holds" save info "$slot" --data-dir "$data"
expect 0 "load: takes the slot" save info "$slot" --data-dir "$data"
# Without the game folder the revision and the event part are not read, so neither a sound slot
# nor one whose body (the sum over it) or revision is damaged gets a verdict; the last line says
# what was not checked.
unjudged="load: no verdict: without --data-dir the event file revision, the event part and the body checksum were not checked"
for case in "$slot" "$(patched body "$slot" 256 77)" "$(patched revision "$slot" 36 0 0 0 0)"; do
  expect 3 "body checksum: not checked over the event part" save info "$case"
  expect 3 "event revision check: not checked (give --data-dir)" save info "$case"
  expect_last "$unjudged" save info "$case"
done
# The first byte of the body (the world's tick count) changed, the header's sum kept.
expect 1 "body checksum: fails" save info "$(patched body "$slot" 256 77)" --data-dir "$data"
expect 1 "load: asks whether to go on" save info "$(patched body "$slot" 256 77)" --data-dir "$data"
# Saved with revision 0 of the hero's event file.
expect 1 "event revision check: fails" save info "$(patched revision "$slot" 36 0 0 0 0)" \
  --data-dir "$data"
expect 1 "body checksum: not checked (header refused)" save info "$(patched version "$slot" 16 1)"
expect 1 "hero: 9 (out of range)" save info "$(patched hero "$slot" 32 11)"
expect 1 "signature: foreign" save info "$corpus/foreign"
expect 1 "length: fails" save info "$corpus/cut_short"
# The base edition's slots, read by the base edition's own load (nv7pack-base).
expect 0 "load: takes the slot" save info --base "$base" --data-dir "$basedata"
expect 3 "body checksum: not checked over the event part" save info --base "$base"
expect_last "$unjudged" save info --base "$(patched basebody "$base" 256 77)"
expect 1 "load: asks whether to go on" save info --base "$(patched basebody "$base" 256 77)" \
  --data-dir "$basedata"
expect 1 "format version: 1 (not this edition's)" save info --base "$(patched old "$base" 12 1)"
expect 1 "signature: foreign" save info --base "$slot"

# A slot that names no file, a folder that is no game folder of the edition (one the edition's
# program would not start on: a file it cannot be played without missing or damaged): each told
# as such with the usage's status, and no verdict on the slot.
expect_usage() {
  expect 2 "$@"
  shift
  grep -q "^load:" "$work/out" && fail "$*: a verdict on the slot: $(grep "^load:" "$work/out")"
}
mkdir -p "$work/empty"
for edition in enhanced base; do
  case $edition in
    enhanced) folder=$data && set -- "$slot" ;;
    base) folder=$basedata && set -- --base "$base" ;;
  esac
  lacking=$(linked_copy "$folder" "lacking-$edition" ev3.nv7)
  damaged=$(linked_copy "$folder" "damaged-$edition" ev0.nv7)
  head -c 100 "$folder/ev0.nv7" >"$damaged/ev0.nv7"
  cut=$(linked_copy "$folder" "cut-$edition" mesfile.nv7)
  head -c 10 "$folder/mesfile.nv7" >"$cut/mesfile.nv7"
  not_game="is not a game folder of the $edition edition"
  expect_usage "$work/nothing $not_game: it does not exist" save info "$@" --data-dir "$work/nothing"
  expect_usage "$work/empty $not_game: it lacks mesfile.nv7, World.dat, " \
    save info "$@" --data-dir "$work/empty"
  expect_usage "$slot $not_game: it is not a folder" save info "$@" --data-dir "$slot"
  expect_usage "$not_game: it lacks ev3.nv7" save info "$@" --data-dir "$lacking"
  expect_usage "$not_game: ev0.nv7 is damaged: " save info "$@" --data-dir "$damaged"
  expect_usage "$not_game: mesfile.nv7 is not a pack" save info "$@" --data-dir "$cut"
done
# Each edition's game folder given for the other's slot: the event files of the enhanced edition
# pass the base edition's check, but the base program would not start without its own packs.
expect_usage "$data is not a game folder of the base edition: it lacks TownWin.NV7" \
  save info --base "$base" --data-dir "$data"
expect_usage "$basedata is not a game folder of the enhanced edition: it lacks " \
  save info "$slot" --data-dir "$basedata"
expect_usage "nv7pack: $work/nothing: no such file" save info "$work/nothing" --data-dir "$data"
expect_usage "nv7pack: $work/empty: a folder, not a save slot" save info "$work/empty"
expect_usage "nv7pack: $work/nothing: no such file" save info --base "$work/nothing"
expect_usage "nv7pack: $work/empty: a folder, not a save slot" save info --base "$work/empty" \
  --data-dir "$basedata"

finish "nv7pack save checks"
