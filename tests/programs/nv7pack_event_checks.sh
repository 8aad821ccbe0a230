#!/bin/sh
# nv7pack event check reads the script pack as the game does: every entry must read whole, and
# every pack script the event file's index runs must be an entry of the pack; a pack cut short
# (to half, or by its last byte), one whose compressed stream is damaged, or one without a
# script the index runs fails the check (status 1) with the entry named. The demo folder's pass.
# Usage: nv7pack_event_checks.sh NV7PACK DATA_FOLDER
set -u
tool=$1
data=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

events=$data/ev0.nv7
pack=$data/sc0.nv7
size=$(wc -c <"$pack")
expect 0 "passes" event check "$events" "$pack"
head -c $((size / 2)) "$pack" >"$work/half.nv7"
expect 1 "pack script 0 lies past the end of the pack" event check "$events" "$work/half.nv7"
head -c $((size - 1)) "$pack" >"$work/last.nv7"
expect 1 "pack script 2 lies past the end of the pack" event check "$events" "$work/last.nv7"
# Entry 0 is compressed: bytes of its stream changed until it no longer unpacks.
python3 - "$pack" "$work/stream.nv7" <<'DAMAGE'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
start = int.from_bytes(data[280:284], "big")  # entry 0's data
for i in range(start, start + 8):
    data[i] = 0xff
open(sys.argv[2], "wb").write(data)
DAMAGE
expect 1 "pack script 0 cannot be unpacked" event check "$events" "$work/stream.nv7"
# A pack of one script: the index runs pack scripts 1 and 2 too.
"$tool" lw2 extract "$pack" 0 "$work/script0" || fail "cannot extract pack script 0"
"$tool" lw2 create "$work/one.nv7" "$work/script0" || fail "cannot write a pack of one script"
expect 1 "runs pack script 2, which the pack does not hold (entries: 1)" event check "$events" \
  "$work/one.nv7"
finish "nv7pack event checks"
