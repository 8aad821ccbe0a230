#!/bin/sh
# Checks of nv7world on the demo game folders.
# Usage: nv7world_checks.sh arguments NV7WORLD DATA_FOLDER
#        nv7world_checks.sh problems NV7WORLD DATA_FOLDER FOREIGN_LIBRARY BASE_DATA_FOLDER
#        nv7world_checks.sh places NV7WORLD DATA_FOLDER
#   arguments: every bad argument of where and map is refused with status 2 and a reason,
#              before anything is read;
#   problems:  validate finds the faults of damaged copies of the folder (a library missing,
#              foreign or of the other world, a cut message file, an all-sea grid) and of both
#              editions' folders (a town and a fleet on a lake that no ship reaches, St Helena
#              sunk);
#   places:    where and map run on the folder, and map fails without the towns.
set -u
mode=$1
tool=$2
data=$3
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"

# A copy of the folder's World.dat in `folder` where land closes round Lisbon (town 11, a city
# centred at (19009, 5723) in cell (1188, 357), arriving in cell (1184, 356)): a block of 12 x 12
# land cells from cell (1182, 351) with a lake of 2 x 2 cells of sea in its middle, so that the
# town's entry circle holds no water but the lake's and its arrival point lies on land.
lake_round_lisbon() {
  from=$1
  folder=$2
  cp "$from/World.dat" "$folder/World.dat"
  for row in 351 352 353 354 355 356 357 358 359 360 361 362; do
    printf '\340\000\340\000\340\000\340\000\340\000\340\000\340\000\340\000\340\000\340\000\340\000\340\000' |
      dd of="$folder/World.dat" bs=1 seek=$(((row * 2500 + 1182) * 2)) conv=notrunc 2>/dev/null
  done
  for row in 356 357; do
    printf '\000\000\000\000' |
      dd of="$folder/World.dat" bs=1 seek=$(((row * 2500 + 1187) * 2)) conv=notrunc 2>/dev/null
  done
}

case $mode in
arguments)
  # The folder is never read: it does not even exist.
  none=$work/none
  expect 2 "longitude 'nan' is not a number" where "$none" nan nan
  expect 2 "longitude 'inf' is not a number" where "$none" inf 0
  expect 2 "longitude '-1e12' is outside -180 to 180" where "$none" -1e12 -1e12
  expect 2 "longitude 'abc' is not a number" where "$none" abc 5
  expect 2 "latitude '5x' is not a number" where "$none" 3 5x
  expect 2 "latitude '' is not a number" where "$none" 3 ""
  expect 2 "longitude '200' is outside -180 to 180" where "$none" 200 0
  expect 2 "latitude '95' is outside -90 to 90" where "$none" 0 95
  expect 2 "where takes a folder" where "$none" 0
  expect 2 "must run from west to east" map "$none" "$work/out.png" 10 50 5 40
  expect 2 "must run from west to east" map "$none" "$work/out.png" 0 40 10 50
  expect 2 "must run from west to east" map "$none" "$work/out.png" 5 40 5 50
  expect 2 "40000 x 20000 pixels is larger than 50000000" map "$none" "$work/out.png" \
    -180 90 180 -90 16
  expect 2 "scale '0' is not a whole number from 1 to 16" map "$none" "$work/out.png" \
    0 50 10 40 0
  expect 2 "scale '2.5' is not a whole number" map "$none" "$work/out.png" 0 50 10 40 2.5
  expect 2 "latitude 'nan' is not a number" map "$none" "$work/out.png" 0 nan 10 40
  expect 2 "map takes a folder" map "$none" "$work/out.png" 0 50 10
  expect 2 "validate takes one game folder" validate
  [ ! -e "$work/out.png" ] || fail "a refused map wrote a picture"
  ;;
problems)
  foreign=$4
  expect 0 "0 problems" validate "$data"
  folder=$(linked_copy "$data" no-library World1.DLL)
  expect 1 "World1.DLL: not in the game folder $folder" validate "$folder"
  folder=$(linked_copy "$data" foreign-library World1.DLL)
  cp "$foreign" "$folder/World1.DLL"
  expect 1 "World1.DLL: not a world data library" validate "$folder"
  folder=$(linked_copy "$data" damaged-library World1.DLL)
  printf 'not a shared object' >"$folder/World1.DLL"
  expect 1 "World1.DLL: cannot be loaded" validate "$folder"
  folder=$(linked_copy "$data" other-world World1.DLL)
  ln -s "$data/World0.DLL" "$folder/World1.DLL"
  expect 1 "world 1 fleet 4: the hero's fleet must be his" validate "$folder"
  folder=$(linked_copy "$data" cut-messages mesfile.nv7)
  head -c 2000 "$data/mesfile.nv7" >"$folder/mesfile.nv7"
  expect 1 "mesfile.nv7: block" validate "$folder"
  folder=$(linked_copy "$data" all-sea World.dat)
  head -c 6250000 /dev/zero >"$folder/World.dat"
  expect 1 "continents: World.dat: Sahara (15.00, 25.00) is not land" validate "$folder"
  folder=$(linked_copy "$data" sunk-island World.dat)
  cp "$data/World.dat" "$folder/World.dat"
  # St Helena's one cell of land, (1210, 735), made open sea.
  printf '\000\000' | dd of="$folder/World.dat" bs=1 seek=$(((735 * 2500 + 1210) * 2)) \
    conv=notrunc 2>/dev/null
  expect 1 "islands: World.dat: the island St Helena (-5.71, -15.95) is not land" validate "$folder"
  base=$5
  expect 0 "0 problems" validate --base "$base"
  folder=$(linked_copy "$data" lake World.dat)
  lake_round_lisbon "$data" "$folder"
  expect 1 "town places: world 0 town 11: no water a ship reaches from the open sea lies within its entry radius of (19009, 5723)" validate "$folder"
  expect 1 "town places: world 1 town 11: no water a ship reaches from the open sea lies within its entry radius of (19009, 5723)" validate "$folder"
  expect 1 "town places: world 0 town 11: arrival point (18956, 5706) is not water a ship reaches from the open sea" validate "$folder"
  folder=$(linked_copy "$base" base-lake World.dat)
  lake_round_lisbon "$base" "$folder"
  expect 1 "town places: town 11: no water a ship reaches from the open sea lies within its entry radius of (19009, 5723)" validate --base "$folder"
  ;;
places)
  expect 0 "the place: map (19444, 5556) in cell (1215, 347): land" where "$data" -5 40
  grep -qF "the nearest water from the centre of cell (1215, 347)" "$work/out" ||
    fail "where: no line of the nearest water"
  expect 0 "the place: map (39998, 19999) in cell (2499, 1249)" where "$data" 180 -90
  expect 0 "" map "$data" "$work/europe.png" -10 60 30 30 2
  [ -s "$work/europe.png" ] || fail "map wrote no picture"
  folder=$(linked_copy "$data" no-towns World0.DLL)
  expect 1 "the map shows no towns or routes" map "$folder" "$work/world.png"
  ;;
*)
  echo "unknown mode $mode"
  exit 2
  ;;
esac

finish "$mode checks"
