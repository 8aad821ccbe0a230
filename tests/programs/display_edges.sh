#!/bin/sh
# What a program says at the edges of its display, each case on a private X server (Xvfb) where it
# needs one:
# - an option it does not take: named, with the usage, status 2;
# - no display (DISPLAY naming no server, no SDL_VIDEODRIVER): one line naming the display,
#   status 1, and no start of the game on an invisible driver (a game that starts its sound
#   instead of ending fails at once);
# - a second start while the first shows a message box in a window of its own (the start-up
#   warning of a missing Title.nv7): it ends with status 0 saying nothing and opening no box of
#   its own, the first runs on, and the box is on top again of a window another program put over
#   it;
# - that box's window destroyed by another program: status 6 and the line of a destroyed window.
# (The time limits only stop a program that hangs.)
# Usage: display_edges.sh PROGRAM DATA_FOLDER
# The settings program (nv7setup), which is no single instance, is tried on the options, the start
# without a display and the box it shows once OK has saved the settings, destroyed.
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
mkdir -m 700 "$work/run"
servers=
starts=
# Ends what the test started and did not end itself, by process number.
end_started() {
  for pid in $starts $servers; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap end_started EXIT

# start LOG ARGUMENTS...: starts the program in the background with the test's folders, the
# display $display and no other display variable of the caller's; its own parent writes LOG.pid
# and, once it has ended, LOG.status (a reused process number cannot deceive the test).
start() {
  log=$1
  shift
  rm -f "$log.pid" "$log.status"
  (
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy \
      XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/user" XDG_RUNTIME_DIR="$work/run" \
      "$program" "$@" >"$log" 2>&1 &
    echo $! >"$log.pid"
    wait $!
    echo $? >"$log.status"
  ) &
  while [ ! -s "$log.pid" ]; do sleep 0.05; done
  starts="$starts $(cat "$log.pid")"
}

# until_ended LOG SECONDS [CHECK...]: waits until the start of LOG has ended, at most SECONDS;
# CHECK, when given, runs every tenth of a second meanwhile, and a CHECK that passes ends the
# wait at once as a failure. Sets ended to the status, or to "running" (when it did not end) or
# "caught" (when CHECK passed).
until_ended() {
  log=$1
  tries=$(($2 * 10))
  shift 2
  while [ ! -s "$log.status" ]; do
    if [ $# -gt 0 ] && "$@"; then
      ended=caught
      return
    fi
    tries=$((tries - 1))
    if [ "$tries" -le 0 ]; then
      ended=running
      return
    fi
    sleep 0.1
  done
  ended=$(cat "$log.status")
}

# A display number that no server serves: neither its socket nor its abstract socket is there.
free_display() {
  n=900
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
    grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; do
    n=$((n + 1))
  done
  echo ":$n"
}

# A private X server; sets display.
start_server() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  servers="$servers $!"
  tries=100
  while [ ! -s "$work/display" ] && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  [ -s "$work/display" ] || return 1
  display=:$(cat "$work/display")
}

# Whether the start of LOG plays on (its sound started) where it was to end.
plays_on() {
  grep -q SDLAudio /proc/"$(cat "$1.pid")"/task/*/comm 2>/dev/null
}

# refuses OPTION...: the program given OPTION names it with the usage and ends with status 2.
refuses() {
  display=
  start "$work/option.log" "$@"
  until_ended "$work/option.log" 600
  [ "$ended" != running ] || kill -KILL "$(cat "$work/option.log.pid")"
  [ "$ended" = 2 ] || fail "$*: ended with $ended, not 2: $(cat "$work/option.log")"
  grep -q "^$name: unknown option: $1\$" "$work/option.log" ||
    fail "$*: the option is not named: $(cat "$work/option.log")"
  grep -q "^usage: $name " "$work/option.log" ||
    fail "$*: no usage: $(cat "$work/option.log")"
}

# without_display: DISPLAY names no server and no driver is named: one line, status 1.
without_display() {
  # A graphics card this user may open is a console display SDL may take.
  for card in /dev/dri/card*; do
    if [ -r "$card" ] && [ -w "$card" ]; then
      echo "(a console display could be opened here: the start without a display is not tried)"
      return
    fi
  done
  display=$(free_display)
  start "$work/nodisplay.log" --data-dir "$data"
  until_ended "$work/nodisplay.log" 600 plays_on "$work/nodisplay.log"
  case_name="DISPLAY=$display, no server"
  case $ended in
    caught | running)
      kill -KILL "$(cat "$work/nodisplay.log.pid")"
      fail "$case_name: it plays on a driver nobody sees: $(cat "$work/nodisplay.log")"
      return
      ;;
  esac
  [ "$ended" = 1 ] || fail "$case_name: ended with $ended, not 1: $(cat "$work/nodisplay.log")"
  lines=$(wc -l <"$work/nodisplay.log")
  [ "$lines" -eq 1 ] && grep -q "^SDL_Init: .* not available (DISPLAY=$display)\$" "$work/nodisplay.log" ||
    fail "$case_name: not the one line naming the display: $(cat "$work/nodisplay.log")"
}

# A game folder without Title.nv7: a game's start shows the box "沒有Title.nv7。遊戲繼續執行。" in
# a window of its own before its main window opens.
no_title=$(linked_copy "$data" no-title Title.nv7)

# box_up LOG: starts the program on its own server with a message box up in a window of its own
# (a game's of the missing Title.nv7; the settings program's saying that OK saved the settings);
# false when it does not get there.
box_up() {
  start_server || {
    fail "the X server did not start"
    return 1
  }
  if [ "$name" = nv7setup ]; then
    start "$1" --data-dir "$data"
    box="設定已經儲存。"
    DISPLAY=$display timeout 600 python3 "$xwindow" wait "$(cat "$1.pid")" 600 &&
      DISPLAY=$display python3 "$xwindow" key "$(cat "$1.pid")" Return || {
      fail "no settings dialog to confirm: $(cat "$1")"
      return 1
    }
    said_box() { grep -q "$box" "$1"; }
    until_ended "$1" 600 said_box "$1"
    [ "$ended" = caught ] || {
      fail "no box after OK: $(cat "$1")"
      return 1
    }
  else
    start "$1" --data-dir "$no_title"
    box="沒有Title.nv7。"
  fi
  DISPLAY=$display timeout 600 python3 "$xwindow" wait "$(cat "$1.pid")" 600 || {
    fail "no box shown: $(cat "$1")"
    return 1
  }
  grep -q "$box" "$1" || fail "the box is not the one of $box: $(cat "$1")"
}

# end_first LOG: ends the start of LOG (it is asked to, then killed after the grace).
end_first() {
  kill -TERM "$(cat "$1.pid")" 2>/dev/null
  until_ended "$1" 600
  [ "$ended" != running ] || kill -KILL "$(cat "$1.pid")"
}

# second_start_beside_box: a second start while the first shows its box.
second_start_beside_box() {
  case_name="a second start beside the first's box"
  box_up "$work/first.log" || return
  first=$(cat "$work/first.log.pid")
  # Another program's window over the box.
  DISPLAY=$display python3 "$xwindow" cover "$work/covered" &
  cover=$!
  tries=600
  while [ ! -s "$work/covered" ] && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
  done
  DISPLAY=$display python3 "$xwindow" top "$first" && fail "$case_name: the box is not covered"
  start "$work/second.log" --data-dir "$no_title"
  second=$(cat "$work/second.log.pid")
  # A second start that opens a window of its own (the abnormal-end box) is caught at once.
  shows_box() { DISPLAY=$display python3 "$xwindow" wait "$second" 0 2>/dev/null; }
  until_ended "$work/second.log" 600 shows_box
  if [ "$ended" = caught ]; then
    fail "$case_name: it shows a box of its own: $(cat "$work/second.log")"
    kill -KILL "$second"
  fi
  [ "$ended" = 0 ] || [ "$ended" = caught ] ||
    fail "$case_name: ended with $ended, not 0: $(cat "$work/second.log")"
  ! grep -q "不正常結束" "$work/second.log" ||
    fail "$case_name: it says the first ended abnormally: $(cat "$work/second.log")"
  [ ! -s "$work/first.log.status" ] || fail "$case_name: the first ended: $(cat "$work/first.log")"
  DISPLAY=$display python3 "$xwindow" top "$first" ||
    fail "$case_name: the first's box was not brought to the front"
  kill "$cover"
  wait "$cover" 2>/dev/null
  end_first "$work/first.log"
}

# box_destroyed: another program destroys the box's window.
box_destroyed() {
  case_name="the box's window destroyed"
  box_up "$work/box.log" || return
  DISPLAY=$display python3 "$xwindow" destroy "$(cat "$work/box.log.pid")" ||
    fail "$case_name: no window to destroy"
  until_ended "$work/box.log" 600
  [ "$ended" != running ] || kill -KILL "$(cat "$work/box.log.pid")"
  [ "$ended" = 6 ] || fail "$case_name: ended with $ended, not 6: $(tail -n 3 "$work/box.log")"
  grep -q "^$name: the window on the display $display was destroyed by another program: $name ends\$" \
    "$work/box.log" || fail "$case_name: not the line of a destroyed window: $(tail -n 3 "$work/box.log")"
}

refuses --help
refuses --bogus
if [ "$name" = nv7setup ]; then
  # An option of the games' that the settings program does not take.
  refuses --record "$work/setup.session"
  without_display
  box_destroyed
else
  without_display
  second_start_beside_box
  box_destroyed
fi
finish "display edges of $name"
