# Sourced by the program tests: wait_ready PID waits (up to 30 s) until the program handles the
# system's request to end, which it does once its window is up (the video library catches
# SIGTERM then); a program asked before that would simply be killed. A busy machine can take
# seconds to load the program's libraries. Answers false when the program ended meanwhile.
wait_ready() {
  tries=0
  while [ "$tries" -lt 300 ]; do
    kill -0 "$1" 2>/dev/null || return 1
    mask=$(sed -n 's/^SigCgt:[[:space:]]*//p' "/proc/$1/status" 2>/dev/null)
    low=${mask#????????}
    # SIGTERM is signal 15: bit 14 of the mask.
    if [ -n "$low" ] && [ $(( (0x$low >> 14) & 1 )) -eq 1 ]; then
      return 0
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  return 0
}
