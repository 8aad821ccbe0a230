# Shared by the scripts of tests/programs (sourced): a work folder removed at exit, failures
# counted, copies of a game folder made of links, and the check of a tool's status and output.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Prints the path of a copy of folder $1 made of links, named $2, without the files named after.
linked_copy() {
  from=$1
  copy=$work/game.$2
  shift 2
  mkdir -p "$copy"
  for file in "$from"/*; do
    ln -s "$file" "$copy/"
  done
  for name in "$@"; do
    rm -f "$copy/$name"
  done
  echo "$copy"
}

# Runs $tool with the arguments after the first two; passes when it ends with status $1 and its
# output holds $2 (an empty one holds anything).
expect() {
  status=$1
  expected=$2
  shift 2
  "$tool" "$@" >"$work/out" 2>&1
  got=$?
  [ "$got" -eq "$status" ] || fail "$*: status $got, expected $status: $(head -n 3 "$work/out")"
  [ -z "$expected" ] || grep -qF -- "$expected" "$work/out" ||
    fail "$*: no '$expected' in: $(head -n 3 "$work/out") ... $(tail -n 2 "$work/out")"
}

# Ends the script: passes when nothing failed.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "all $1 passed"
}
