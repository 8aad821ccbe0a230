#!/bin/sh
# nv7pack message check refuses a message text the programs' code page (Big5) cannot hold,
# named by the code or not, with the file and the message's id (status 1); the tree's own texts
# pass (the nv7pack.*_messages tests).
# Usage: nv7pack_message_checks.sh NV7PACK SOURCE_TREE
set -u
tool=$1
source=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

tree=$(linked_copy "$source" tree worlddata)
mkdir -p "$tree/worlddata/messages"
cp "$source/worlddata/messages/"*.txt "$tree/worlddata/messages/"
texts=$tree/worlddata/messages/base.txt
# U+561E, which Big5 has no code for, at the start of message 891 (a line the code speaks) and of
# message 3069 (one it does not).
planted=$(printf '\345\230\236')
sed -i "s/^891\t/891\t$planted/; s/^3069\t/3069\t$planted/" "$texts"
expect 1 "$texts: message 891 \"$planted" message check "$tree" --edition base
for said in "$texts: message 3069 \"$planted" "(U+561E), which the code page (Big5) cannot hold"; do
  grep -qF -- "$said" "$work/out" || fail "no '$said' in: $(grep -F U+ "$work/out")"
done
finish "nv7pack message checks"
