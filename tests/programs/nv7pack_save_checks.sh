#!/bin/sh
# nv7pack save info's answer and its exit status: 0 only for a slot whose header the game takes
# and whose length and body checksum hold, as far as the tool reads it; 1 for a slot it finds
# refused or damaged.
# Usage: nv7pack_save_checks.sh NV7PACK DATA_FOLDER SLOT BASE_SLOT CORPUS_FOLDER
#   SLOT: a slot the enhanced program wrote on DATA_FOLDER; BASE_SLOT: one of the base program;
#   CORPUS_FOLDER: the fuzz seeds of slots (a foreign one and one cut short).
set -u
tool=$1
data=$2
slot=$3
base=$4
corpus=$5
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

expect 0 "body checksum: holds" save info "$slot" --data-dir "$data"
# Without the game folder the event part is not read: nothing is known against the slot.
expect 0 "body checksum: not checked over the event part" save info "$slot"
# The first byte of the body (the world's tick count) changed, the header's sum kept.
expect 1 "body checksum: fails" save info "$(patched body "$slot" 256 77)" --data-dir "$data"
expect 1 "body checksum: not checked (header refused)" save info "$(patched version "$slot" 16 1)"
expect 1 "hero: 9 (out of range)" save info "$(patched hero "$slot" 32 11)"
expect 1 "signature: foreign" save info "$corpus/foreign"
expect 1 "length: fails" save info "$corpus/cut_short"
# The base edition's slots: the header is read, the body not.
expect 0 "body checksum: not checked (base edition slot)" save info --base "$base"
expect 1 "format version: 1 (not this edition's)" save info --base "$(patched old "$base" 12 1)"
expect 1 "signature: foreign" save info --base "$slot"

finish "nv7pack save checks"
