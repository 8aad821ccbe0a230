# Shared by the scripts of tests/programs (sourced): a work folder removed at exit, failures
# counted, and copies of a game folder made of links.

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

# Ends the script: passes when nothing failed.
finish() {
  [ "$failures" -eq 0 ] || exit 1
  echo "all $1 passed"
}
