#!/bin/sh
# Starts a program twice on a game folder under SDL's dummy drivers: a socket file left by a crash
# does not stop the first start; the second start asks the first to raise its window and ends
# with 0 while the first runs on; a second start while the first is stopped (SIGSTOP), or while a
# process that never answers holds the lock, shows the abnormal-end message and ends with 0 as
# well. A second start told to record (either way) leaves the file it was given as it was and
# says that nothing was recorded. (The time limits only stop a start that hangs.)
# Usage: single_instance.sh PROGRAM DATA_FOLDER LOCK_NAME
set -u
program=$1
data=$2
name=$3
work=$(mktemp -d)
first=
cleanup() {
  [ -n "$first" ] && kill -TERM "$first" 2>/dev/null && kill -CONT "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work \
  XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$work/run"

# A socket file a crashed program left behind.
: > "$work/run/$name.sock"
"$program" --data-dir "$data" &
first=$!
sh "$(dirname "$0")/wait_started.sh" "$first" || fail "the first start ended early"

timeout 600 "$program" --data-dir "$data" >"$work/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status: $(cat "$work/second.log")"
kill -0 "$first" 2>/dev/null || fail "the first start ended when the second asked it"

# A second start given --record FILE, where FILE is the user's own: $1 names the case.
record_beside() {
  printf 'my own notes\n' >"$work/mine.session"
  timeout 600 "$program" --data-dir "$data" --record "$work/mine.session" >"$work/record.log" 2>&1
  status=$?
  [ "$status" -eq 0 ] || fail "$1: a recording start ended with $status: $(cat "$work/record.log")"
  [ "$(cat "$work/mine.session")" = "my own notes" ] ||
    fail "$1: the recording start replaced the file: '$(head -c 200 "$work/mine.session")'"
  grep -q "nothing was recorded into $work/mine.session" "$work/record.log" ||
    fail "$1: the recording start did not say that nothing was recorded: $(cat "$work/record.log")"
  ! grep -q "recorded .* frames" "$work/record.log" ||
    fail "$1: the recording start told of frames: $(cat "$work/record.log")"
}
record_beside "the first running"

# The first stopped: it holds the lock and cannot answer.
kill -STOP "$first"
timeout 600 "$program" --data-dir "$data" >"$work/stopped.log" 2>&1
stopped=$?
record_beside "the first stopped"
kill -CONT "$first"
[ "$stopped" -eq 0 ] || fail "a start beside a stopped one ended with $stopped: $(cat "$work/stopped.log")"
grep -q "不正常結束" "$work/stopped.log" ||
  fail "a start beside a stopped one gave no abnormal-end message: $(cat "$work/stopped.log")"
kill -0 "$first" 2>/dev/null || fail "the first start ended after it was stopped and continued"

kill -TERM "$first"
wait "$first"
status=$?
first=
[ "$status" -eq 0 ] || fail "the first start ended with $status"

# The lock held by a process that does not answer: this script, on descriptor 9 (which the
# program does not inherit).
exec 9>"$work/run/$name.lock"
flock -n 9 || fail "the script cannot take the lock"
timeout 600 "$program" --data-dir "$data" 9>&- >"$work/third.log" 2>&1
status=$?
exec 9>&-
[ "$status" -eq 0 ] || fail "a start without an answer ended with $status"
grep -q "不正常結束" "$work/third.log" || fail "no abnormal-end message: $(cat "$work/third.log")"
echo "single instance: raised the first, replaced a stale socket, told of a stopped first and a silent lock, recorded nothing beside the first"
