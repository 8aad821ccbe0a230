#!/bin/sh
# Starts a program twice on a game folder under SDL's dummy drivers: a socket file left by a crash
# does not stop the first start; the second start asks the first to raise its window and ends
# with 0 while the first runs on; a second start while the first is stopped (SIGSTOP), or while a
# process that never answers holds the lock, shows the abnormal-end message and ends with 0 as
# well. A second start told to record (either way) leaves the file it was given as it was and
# says that nothing was recorded. On a file system of the test's own (where the system allows
# one): with a read-only runtime folder the first start takes the lock under the temp folder and
# a second start finds it there; with no folder that can hold the lock a start says so, naming
# each, runs, and leaves the temporaries of stopped writes alone. (The time limits only stop a
# start that hangs.)
# Usage: single_instance.sh PROGRAM DATA_FOLDER LOCK_NAME
set -u
program=$1
data=$2
name=$3
first=
fail() {
  echo "FAILED: $*"
  exit 1
}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A start in the background, its output in LOG: LOG.pid gets its process id, LOG.status its exit
# status once it has ended.
start_in_background() {
  log=$1
  shift
  ("$program" --data-dir "$data" "$@" >"$log" 2>&1 &
    echo $! >"$log.pid"
    wait $!
    echo $? >"$log.status") &
  while [ ! -s "$log.pid" ]; do sleep 0.1; done
}

# Waits until the start of LOG has ended and sets ended to its status. With "by itself" as
# $2, fails when the start plays a game of its own instead (it has started its sound).
wait_ended() {
  tries=0
  while [ ! -s "$1.status" ] && [ "$tries" -lt 2400 ]; do
    if [ "${2:-}" = "by itself" ] &&
      grep -q SDLAudio /proc/"$(cat "$1.pid")"/task/*/comm 2>/dev/null; then
      kill -TERM "$(cat "$1.pid")"
      fail "$1: the start plays a game of its own: $(cat "$1")"
    fi
    sleep 0.25
    tries=$((tries + 1))
  done
  [ -s "$1.status" ] || fail "$1: the start did not end"
  ended=$(cat "$1.status")
}

# Run in user and mount namespaces of the test's own, on the folder WORK: a read-only file system
# that holds a runtime folder, a temp folder and a user data folder. Ends 77 when it cannot be
# mounted.
on_own_mount() {
  work=$1
  # Ends what it started, and waits for the starts in the background to be done with WORK.
  trap '[ -n "$first" ] && kill -TERM "$first" 2>/dev/null; wait' EXIT
  ro=$work/read-only
  mkdir "$ro" && mount -t tmpfs -o size=64k tmpfs "$ro" || exit 77
  mkdir -p "$ro/run" "$ro/tmp" "$ro/data/$(basename "$program")"
  mount -o remount,ro "$ro" || exit 77
  mkdir -m 700 "$work/tmp"
  export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work

  # The runtime folder read-only: the lock and the socket go under the temp folder together,
  # where a second start finds them.
  export XDG_RUNTIME_DIR=$ro/run TMPDIR=$work/tmp
  start_in_background "$work/first.log"
  first=$(cat "$work/first.log.pid")
  sh "$(dirname "$0")/wait_started.sh" "$first" ||
    fail "read-only runtime folder: the first start ended early: $(cat "$work/first.log")"
  start_in_background "$work/second.log"
  wait_ended "$work/second.log" "by itself"
  [ "$ended" -eq 0 ] || fail "read-only runtime folder: the second start ended with $ended"
  kill -0 "$first" 2>/dev/null || fail "read-only runtime folder: the first start ended"
  ls "$work"/tmp/nv7-runtime-*/"$name.lock" "$work"/tmp/nv7-runtime-*/"$name.sock" >/dev/null ||
    fail "read-only runtime folder: no lock and socket under the temp folder"
  kill -TERM "$first"
  wait_ended "$work/first.log"
  first=
  [ "$ended" -eq 0 ] || fail "read-only runtime folder: the first start ended with $ended"

  # No folder that can hold the lock: the start says so, naming each, and runs; the temporary a
  # stopped write of the settings left stays (another run might be writing it).
  export TMPDIR=$ro/tmp XDG_DATA_HOME=$ro/data
  settings=$work/$(basename "$program")/Software/VANT
  mkdir -p "$settings"
  leftover=$settings/.${name%_MUTEX}.settings.nv7-partial.Se7t1n
  : >"$leftover"
  start_in_background "$work/unguarded.log"
  first=$(cat "$work/unguarded.log.pid")
  sh "$(dirname "$0")/wait_started.sh" "$first" ||
    fail "no folder for the lock: the start ended early: $(cat "$work/unguarded.log")"
  kill -TERM "$first"
  wait_ended "$work/unguarded.log"
  first=
  [ "$ended" -eq 0 ] || fail "no folder for the lock: the start ended with $ended"
  for folder in "$ro/run" "$ro/tmp/nv7-runtime-[0-9]*" "$ro/data/$(basename "$program")"; do
    grep -q "lock that keeps .* cannot be taken .*$folder: Read-only file system" \
      "$work/unguarded.log" ||
      fail "no folder for the lock: $folder is not named: $(cat "$work/unguarded.log")"
  done
  [ -e "$leftover" ] || fail "no folder for the lock: the settings' temporary was removed"
  exit 0
}
if [ "${4:-}" = --on-own-mount ]; then
  on_own_mount "$5"
fi

work=$(mktemp -d)
cleanup() {
  [ -n "$first" ] && kill -TERM "$first" 2>/dev/null && kill -CONT "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work XDG_RUNTIME_DIR=$work/run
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

# The read-only folders, on a file system of the test's own.
mkdir "$work/own"
if unshare -rm true 2>/dev/null; then
  unshare -rm sh "$0" "$program" "$data" "$name" --on-own-mount "$work/own"
  status=$?
  [ "$status" -eq 77 ] && echo "(no mount of the test's own: the read-only folders are not tried)"
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || fail "on a file system of the test's own"
else
  echo "(no mount namespace of the test's own: the read-only folders are not tried)"
fi
echo "single instance: raised the first, replaced a stale socket, told of a stopped first and a silent lock, recorded nothing beside the first, found the first past a read-only runtime folder, told of no folder for the lock"
