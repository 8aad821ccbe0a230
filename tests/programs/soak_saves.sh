#!/bin/sh
# The soak's saves: with --saves-every 2 only the runs of even seeds start with the saves folder's
# files, and with --damaged-saves also with two damaged copies of its first slot in the lowest
# listed slots it leaves free: one cut short after its header, one with a single bit of its body
# flipped, the same for a seed whenever it is played. A kept run keeps them for its replay.
# Usage: soak_saves.sh PYTHON NV7SOAK
set -u
. "$(dirname "$0")/common.sh"
python=$1
soak=$2
mkdir -p "$work/data" "$work/saves" "$work/bin"
# A slot of 256 header bytes and a body, and the system data beside it.
head -c 2000 /dev/urandom >"$work/saves/SaveDat1.NV7"
head -c 256 /dev/urandom >"$work/saves/savedata.nv7"
# A program that writes down the user data folder it starts with and fails, so that its run is
# kept.
cat >"$work/bin/nv7zt" <<'PROGRAM'
#!/bin/sh
cd "$XDG_DATA_HOME/nv7zt" && ls
exit 1
PROGRAM
chmod +x "$work/bin/nv7zt"

soak_once() {
  "$python" "$soak" "$work/bin/nv7zt" "$work/data" --minutes 0.02 --jobs 2 --seed 1 \
    --saves "$work/saves" --saves-every 2 --damaged-saves --keep "$1" >"$1.out" 2>&1
  [ -d "$1/nv7zt-seed2" ] || fail "the run of seed 2 was not kept: $(cat "$1.out")"
}
soak_once "$work/first"
soak_once "$work/second"
# Without the kept runs there is nothing more to look at.
[ "$failures" -eq 0 ] || finish "soak saves checks"
kept=$work/first/nv7zt-seed2

# Seed 1 starts empty; seed 2 with the folder's files and the damaged slots 0 and 2.
[ -z "$(head -n 1 "$work/first/nv7zt-seed1/output")" ] ||
  fail "the run of seed 1 started with saves: $(cat "$work/first/nv7zt-seed1/output")"
[ ! -e "$work/first/nv7zt-seed1/saves" ] || fail "the run of seed 1 keeps a saves folder"
grep -q -- '--saves' "$work/first/nv7zt-seed1/replay-command" &&
  fail "the replay of seed 1 gives saves it never had"
expected="SaveDat0.NV7 SaveDat1.NV7 SaveDat2.NV7 savedata.nv7"
[ "$(head -n 4 "$kept/output" | tr '\n' ' ')" = "$expected " ] ||
  fail "the run of seed 2 started with: $(cat "$kept/output")"
[ "$(ls "$kept/saves" | tr '\n' ' ')" = "$expected " ] ||
  fail "the run of seed 2 keeps: $(ls "$kept/saves")"
grep -q -- "--saves $kept/saves" "$kept/replay-command" ||
  fail "the replay of seed 2 does not give its saves: $(cat "$kept/replay-command")"
cmp -s "$work/saves/SaveDat1.NV7" "$kept/saves/SaveDat1.NV7" || fail "the slot itself was changed"

cut=$(wc -c <"$kept/saves/SaveDat0.NV7")
[ "$cut" -gt 256 ] && [ "$cut" -lt 2000 ] || fail "the cut slot has $cut bytes"
head -c "$cut" "$work/saves/SaveDat1.NV7" | cmp -s - "$kept/saves/SaveDat0.NV7" ||
  fail "the cut slot is not the slot's beginning"
# cmp -l lists each differing byte: one byte, in the body, one bit of it.
differs=$(cmp -l "$work/saves/SaveDat1.NV7" "$kept/saves/SaveDat2.NV7")
[ "$(echo "$differs" | wc -l)" -eq 1 ] && [ "$(wc -c <"$kept/saves/SaveDat2.NV7")" -eq 2000 ] ||
  fail "the flipped slot differs in more than one byte: $differs"
set -- $differs
[ "$1" -gt 256 ] || fail "the flipped byte $1 lies in the header"
bits=$((0$2 ^ 0$3))
[ $((bits & (bits - 1))) -eq 0 ] || fail "more than one bit of byte $1 flipped ($2 to $3)"

for slot in SaveDat0.NV7 SaveDat2.NV7; do
  cmp -s "$kept/saves/$slot" "$work/second/nv7zt-seed2/saves/$slot" ||
    fail "$slot differs between two soaks of seed 2"
done

finish "soak saves checks"
