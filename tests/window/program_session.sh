# Sourced by the scripts that run the whole program, under Xvfb or a
# Wayland compositor: a home of its own in $work, fail() counting
# failures, and expect_exit for $pid.
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/korv-device"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
title="Velorin Tabferro"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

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
