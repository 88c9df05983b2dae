# Sourced by the scripts that run the whole program, under Xvfb or a
# Wayland compositor: a home of its own in $work, fail() counting
# failures, wait_for a state, for $pid detection_running and
# expect_exit, start_openbox and shown.
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/korv-device"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
title="Velorin Tabferro"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs "$@" every 50 ms until it succeeds; false if it still has not after
# ${tries:-200} times (10 s).
wait_for() {
  for _ in $(seq "${tries:-200}"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

# Whether a thread of the program sleeps: only a slow simulated device's
# opening does (its init delay), so a detection is running.
detection_running() {
  grep -qs '^230 ' /proc/"$pid"/task/*/syscall
}

# Checks that the program ends within 5 s with status 0.
expect_exit() {
  for _ in $(seq 50); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2> /dev/null; then
    fail "$1: still running 5 s later"
    kill -9 "$pid"
  fi
  wait "$pid"
  local status=$?
  [ "$status" -eq 0 ] || { fail "$1: exit status $status"; cat "$work/out.log"; }
}

# Starts openbox as the window manager and waits until it manages the
# screen; on exit the program ($pid, once set), openbox and $work go.
start_openbox() {
  openbox --sm-disable &
  wm=$!
  pid=
  trap 'kill $pid "$wm" 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id'; }
  wait_for wm_running || {
    fail "openbox did not start"
    exit "$failures"
  }
}

# Whether the program's window is on screen; sets $window.
shown() {
  window=$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | head -1)
  [ -n "$window" ]
}
