#!/bin/sh
# nv7pack message check refuses every authored text the programs' code page (Big5) cannot hold,
# with its file and id (status 1): a message, named by the code or not, a table's row and a
# story's text. The tree's own texts pass (the nv7pack.*_messages tests).
# Usage: nv7pack_message_checks.sh NV7PACK SOURCE_TREE
set -u
tool=$1
source=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

tree=$(linked_copy "$source" tree worlddata)
world=$(linked_copy "$source/worlddata" world messages events persons.tsv)
ln -s "$world" "$tree/worlddata"
cp -r "$source/worlddata/messages" "$source/worlddata/events" "$source/worlddata/persons.tsv" \
  "$world/"
# U+561E, which Big5 has no code for: at the start of message 891 (a line the code speaks) and of
# message 3069 (one it does not), in person 3's name and in the opening's first line.
planted=$(printf '\345\230\236')
sed -i "s/^891\t/891\t$planted/; s/^3069\t/3069\t$planted/" "$world/messages/base.txt"
sed -i "s/^3\t/3\t$planted/" "$world/persons.tsv"
sed -i "0,/place=0 \"/s//place=0 \"$planted/" "$world/events/base/hero0.txt"
row=$(grep -n "^3	" "$world/persons.tsv" | cut -d: -f1)
said=$(grep -n "place=0 \"$planted" "$world/events/base/hero0.txt" | cut -d: -f1)
# The check names the files through the tree it was given.
named=$tree/worlddata
expect 1 "$named/messages/base.txt: message 891 \"$planted" message check "$tree" --edition base
for text in "$named/messages/base.txt: message 3069 \"$planted" \
  "$named/persons.tsv:$row: row 3: \"$planted" "$named/events/base/hero0.txt:$said: \"$planted" \
  "(U+561E), which the code page (Big5) cannot hold"; do
  grep -qF -- "$text" "$work/out" || fail "no '$text' in: $(grep -F U+ "$work/out")"
done
finish "nv7pack message checks"
