#!/bin/sh
# Replays a recorded session under SDL's dummy drivers and passes when the program reached what
# the recording did: the same screens, pictures and world at every check, the same end and files.
# Usage: replay.sh PROGRAM DATA_FOLDER SESSION OUT_FOLDER [SAVES_FOLDER]
#
# A session whose input still fits the program but whose pictures, world or files differ (a
# screen or a text changed) fails with the frame and screen where it first differs; with
# NV7_REWRITE_REPLAYS=1 in the environment it is rewritten with what this run met instead, and
# passes (say why in the commit). A session that no longer fits (a screen its input does not
# reach, a question it does not answer, a program that ends early or goes on) fails either way,
# naming the frame and screen: it must be recorded again.
#
# A replay runs on a clock stepped by frames and ends by itself; one that has not ended after
# NV7_REPLAY_LIMIT seconds (900 unless set) hangs, and fails rather than holding the tests up.
set -u
program=$1
data=$2
session=$3
out=$4
saves=${5:-}
rm -rf "$out"
mkdir -p "$out/config"
set -- --data-dir "$data" --replay "$session" --out "$out"
[ -n "$saves" ] && set -- "$@" --saves "$saves"
limit=${NV7_REPLAY_LIMIT:-900}
# A program that hangs may no longer read the system's request to end: it is killed after that.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$out/config" \
  XDG_RUNTIME_DIR="$out/config" timeout -k 10 "$limit" "$program" "$@"
status=$?
case $status in
  124 | 137)
    echo "FAILED: the replay did not end within $limit seconds (the program hangs)"
    exit 1
    ;;
  0) exit 0 ;;
  3)
    if [ "${NV7_REWRITE_REPLAYS:-0}" != 0 ]; then
      cp "$out/session" "$session" || {
        echo "FAILED: $session could not be rewritten with $out/session"
        exit 1
      }
      echo "rewrote $session with what this run met:"
      grep -E '^(picture|world|end)-differs' "$out/result.txt"
      exit 0
    fi
    echo "FAILED: the replay differs from the recording (the last picture: $out/last-picture.png," \
      "the first that differs: $out/first-difference.png); when the change is meant, run again" \
      "with NV7_REWRITE_REPLAYS=1 and give the reason in the commit"
    exit 1
    ;;
  4)
    echo "FAILED: the session no longer fits the program ($out/result.txt); record it again"
    exit 1
    ;;
  5)
    echo "FAILED: the replay could not write its outputs into $out (named above)"
    exit 1
    ;;
  *)
    echo "FAILED: the replay ended with status $status"
    exit 1
    ;;
esac
