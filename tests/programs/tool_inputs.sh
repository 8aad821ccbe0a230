#!/bin/sh
# Every file the tools read that their command line names is refused at once, with status 2 as a
# wrong command line, when it is no file: a named pipe (never waited on for a writer), a device or
# a folder; the message names it and what it is, and nothing is written. nv7world refuses a game
# folder that is none (missing, a file, a named pipe) the same way, before it reads anything.
# (The time limit only stops a command that waits.)
# Usage: tool_inputs.sh NV7PACK NV7WORLD NV7WORLDGEN DATA_FOLDER
set -u
nv7pack=$1
nv7world=$2
nv7worldgen=$3
data=$4
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

pipe=$work/pipe
mkfifo "$pipe"
mkdir -p "$work/folder"
: >"$work/file"
out=$work/written

# refused TOOL SAID ARGUMENTS...: the tool ends with 2 at once and says SAID.
refused() {
  tool=$1
  said=$2
  shift 2
  timeout 600 "$tool" "$@" >"$work/said" 2>&1
  status=$?
  [ "$status" -eq 2 ] ||
    fail "$(basename "$tool") $*: status $status, not 2: $(head -n 3 "$work/said")"
  grep -qF -- "$said" "$work/said" ||
    fail "$(basename "$tool") $*: no '$said' in: $(head -n 3 "$work/said")"
}

for input in "$pipe:a named pipe" "$work/folder:a folder" "/dev/null:a device"; do
  name=${input%%:*}
  kind=${input#*:}
  no_file="nv7pack: $name: $kind, not a file"
  refused "$nv7pack" "nv7pack: $name: $kind, not a save slot" save info "$name"
  refused "$nv7pack" "nv7pack: $name: $kind, not a save slot" save info "$name" --base
  refused "$nv7pack" "$no_file" sysdata info "$name"
  refused "$nv7pack" "$no_file" lw2 list "$name"
  refused "$nv7pack" "$no_file" lw2 extract "$name" 0 "$out"
  refused "$nv7pack" "$no_file" lw2 create "$out" "$work/file" "$name"
  refused "$nv7pack" "$no_file" lw2 create "$out" "$name" --by-frequency
  refused "$nv7pack" "$no_file" lnk list "$name"
  refused "$nv7pack" "$no_file" lnk extract "$name" 0 "$out"
  refused "$nv7pack" "$no_file" lnk create "$out" "$name"
  refused "$nv7pack" "$no_file" route check "$name"
  refused "$nv7pack" "$no_file" route list "$name"
  refused "$nv7pack" "$no_file" event list "$name"
  refused "$nv7pack" "$no_file" event check "$name"
  refused "$nv7pack" "$no_file" event check "$data/ev0.nv7" "$name"
  refused "$nv7pack" "$no_file" event list "$data/ev0.nv7" "$name" --edition enhanced
  refused "$nv7pack" "$no_file" event build "$name" "$out"
  refused "$nv7pack" "$no_file" world list "$name"
  refused "$nv7pack" "$no_file" world create "$name" "$out"
  refused "$nv7worldgen" "nv7worldgen: $name: $kind, not a file" "$name" "$out"
done
[ -p "$pipe" ] || fail "the named pipe is no longer one"
[ -e "$out" ] && fail "a refused command wrote $out"

# A game folder that is none: nv7world names it before it reads anything.
for input in "$work/none:does not exist" "$pipe:is not a folder" "$work/file:is not a folder"; do
  name=${input%%:*}
  no_folder="nv7world: the game folder $name ${input#*:}"
  refused "$nv7world" "$no_folder" validate "$name"
  refused "$nv7world" "$no_folder" validate --base "$name"
  refused "$nv7world" "$no_folder" map "$name" "$work/map.png"
  refused "$nv7world" "$no_folder" where "$name" 0 0
done
[ -e "$work/map.png" ] && fail "a refused map wrote a picture"
finish "refusals of inputs that are no files"
