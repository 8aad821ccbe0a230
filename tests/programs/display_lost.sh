#!/bin/sh
# A program whose display goes away ends within seconds by its own status: each case starts the
# program in a window on a private X server (Xvfb) and, at one moment, ends the server (as a
# desktop session that ends does, or one that crashes) or destroys the window from another
# program. The program must be gone within 10 seconds with status 6, one line on standard error
# naming the display and saying that it ends, and no sanitizer report. The moments: the window
# just shown and the start-up pictures (a plain start); the title menu, play at sea and play in a
# town (golden sessions replayed in the window, as fast as the machine runs).
# Usage: display_lost.sh PROGRAM DATA_FOLDER [LOAD_SESSION SAVES TITLE_FRAME SEA_FRAME
#                        TOWN_SESSION TOWN_FRAME]
# Without the sessions (the settings program) only the window's own moments are tried.
set -u
program=$1
data=$2
# shellcheck source=tests/programs/common.sh
. "$(dirname "$0")/common.sh"
xwindow="$(dirname "$0")/xwindow.py"
name=$(basename "$program")
command -v Xvfb >/dev/null || { echo "Xvfb is missing (the Debian package xvfb)"; exit 1; }

key=NAVOLA7
[ "$name" = nv7zt ] && key=NAVOLA7ZT
mkdir -p "$work/config/$name/Software/VANT"
# In a window, with the base edition's settings confirmed (else it runs its settings program).
printf 'number FullScreen=0\nnumber Environment=1\n' \
  >"$work/config/$name/Software/VANT/$key.settings"

# Whether the program still runs: its parent writes its status when it ends (lose, below).
alive() {
  [ ! -s "$work/status" ]
}

# until_seconds SECONDS COMMAND...: runs COMMAND every tenth of a second until it passes;
# fails after SECONDS, or at once when the program ended.
until_seconds() {
  tries=$(($1 * 10))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] && alive || return 1
    sleep 0.1
  done
}

video=
# lose CASE HOW WAIT [ARGUMENTS...]: starts a server and the program on it with ARGUMENTS, waits
# for the moment (WAIT: "window" when its window shows, "window+S" S seconds later, "frame-N"
# when a replay wrote the picture of frame N), then ends the display as HOW says (term: the
# server ends, kill: the server dies, destroy: another program destroys the window).
lose() {
  case_name=$1
  how=$2
  moment=$3
  shift 3
  mkdir -m 700 -p "$work/run"
  rm -rf "$work/replay" "$work/user" "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  tries=100
  while [ ! -s "$work/display" ] && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  if [ ! -s "$work/display" ]; then
    fail "$case_name: the X server did not start"
    kill -KILL "$server" 2>/dev/null
    return
  fi
  display=:$(cat "$work/display")
  # The program's own parent waits for it and writes its status: its end is known for sure,
  # whatever becomes of its process number afterwards.
  rm -f "$work/pid" "$work/status"
  (
    env ${video:+SDL_VIDEODRIVER=$video} DISPLAY="$display" SDL_AUDIODRIVER=dummy \
      XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/user" XDG_RUNTIME_DIR="$work/run" \
      "$program" --data-dir "$data" "$@" >"$work/out" 2>&1 &
    echo $! >"$work/pid"
    wait $!
    echo $? >"$work/status"
  ) &
  keeper=$!
  while [ ! -s "$work/pid" ]; do sleep 0.05; done
  pid=$(cat "$work/pid")
  # However loaded the machine, a start or a replay does not take ten minutes.
  case $moment in
    window*) reached() { DISPLAY=$display python3 "$xwindow" wait "$pid" 1; } ;;
    frame-*) reached() { [ -e "$work/replay/$moment.png" ]; } ;;
  esac
  if ! until_seconds 600 reached; then
    fail "$case_name: the program ended or hung before the moment ($moment): $(tail -n 3 "$work/out")"
    kill -KILL "$pid" "$server" 2>/dev/null
    wait "$keeper" "$server" 2>/dev/null
    return
  fi
  case $moment in window+*) sleep "${moment#window+}" ;; esac
  case $how in
    term) kill -TERM "$server" ;;
    kill) kill -KILL "$server" ;;
    destroy) DISPLAY=$display python3 "$xwindow" destroy "$pid" ||
      fail "$case_name: no window to destroy" ;;
  esac
  gone() { ! alive; }
  if ! until_seconds 10 gone; then
    fail "$case_name: still running 10 seconds after the display was lost ($how)"
    # Where it is, when gdb is there to ask.
    if command -v gdb >/dev/null; then
      gdb -p "$pid" -batch -ex "thread apply all bt 30" 2>/dev/null | grep -E '^(#|Thread)'
    fi
    kill -KILL "$pid"
  fi
  wait "$keeper"
  status=$(cat "$work/status")
  kill -KILL "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  [ "$status" -eq 6 ] || fail "$case_name: ended with status $status, not 6: $(tail -n 5 "$work/out")"
  lines=$(grep -c -E "^$name: .*display $display.*: $name ends$" "$work/out")
  [ "$lines" -eq 1 ] ||
    fail "$case_name: $lines lines naming $display and saying that $name ends: $(tail -n 5 "$work/out")"
  ! grep -q -E 'Sanitizer|runtime error|X connection to' "$work/out" ||
    fail "$case_name: $(grep -m 3 -E 'Sanitizer|runtime error|X connection to' "$work/out")"
}

lose "window just shown, the server ends" term window
lose "window shown, the server dies" kill window+0.5
lose "start-up pictures, the window destroyed" destroy window+1
if [ $# -ge 8 ]; then
  session=$3
  saves=$4
  title=$5
  sea=$6
  town_session=$7
  town=$8
  # A replay runs on SDL's dummy driver unless the environment names one, which SDL puts first.
  video=x11
  lose "title menu, the server ends" term "frame-$title" --replay "$session" --saves "$saves" \
    --out "$work/replay" --pictures
  lose "play at sea, the server dies" kill "frame-$sea" --replay "$session" --saves "$saves" \
    --out "$work/replay" --pictures
  lose "play at sea, the window destroyed" destroy "frame-$sea" --replay "$session" \
    --saves "$saves" --out "$work/replay" --pictures
  # The town session without its end: it stays in the town, the pointer moving now and then,
  # until the server ends.
  quit=$(sed -n 's/^frame \([0-9]*\) window quit$/\1/p' "$town_session")
  grep -v -E "^check $quit |^frame $quit window quit$|^end" "$town_session" >"$work/town.session"
  frame=$town
  while [ "$frame" -lt $((town + 3000)) ]; do
    frame=$((frame + 100))
    echo "frame $frame move $((300 + frame % 7)) 300" >>"$work/town.session"
  done
  lose "play in a town, the server ends" term "frame-$town" --replay "$work/town.session" \
    --out "$work/replay" --pictures
else
  lose "window shown, the server ends again" term window+1
fi
finish "display losses of $name"
