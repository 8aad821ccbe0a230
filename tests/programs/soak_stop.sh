#!/bin/sh
# The soak stops the runs still going when its time is up. A run stopped while its program was
# still starting (before it takes the signal as the system's quit) is no failure; a program that
# dies of a signal of its own is one.
# Usage: soak_stop.sh PYTHON NV7SOAK
set -u
. "$(dirname "$0")/common.sh"
python=$1
soak=$2
mkdir -p "$work/data"
# A program that never gets as far as taking the signal: the system's default ends it.
printf '#!/bin/sh\nexec sleep 30\n' >"$work/starting"
# A program that dies of a signal of its own.
printf '#!/bin/sh\nkill -s SEGV $$\n' >"$work/crashing"
chmod +x "$work/starting" "$work/crashing"

"$python" "$soak" "$work/starting" "$work/data" --minutes 0.02 --seed 1 --keep "$work/kept" \
  >"$work/starting.out" 2>&1 ||
  fail "a run the soak stopped at its end counts as a failure: $(cat "$work/starting.out")"
grep -q '1 runs, .* 0 failed' "$work/starting.out" ||
  fail "the stopped run is not counted as run: $(cat "$work/starting.out")"

if "$python" "$soak" "$work/crashing" "$work/data" --minutes 0.02 --seed 1 --keep "$work/kept" \
  >"$work/crashing.out" 2>&1; then
  fail "a program that crashes passes the soak"
fi
grep -q 'crash: signal 11' "$work/crashing.out" ||
  fail "the crash is not named: $(cat "$work/crashing.out")"

finish "soak stop checks"
