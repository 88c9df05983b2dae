#!/usr/bin/env bash
# Under a real window manager (openbox, started here and ended by its
# process id), the title bar's close box and the window manager's Alt+F4
# both end the program at once with status 0, even while a detection runs.
# Runs under Xvfb; argument: the staged bin folder.
set -u
bin=$1
work=$(mktemp -d /tmp/tabferro-frame-close-XXXXXX)
. "$(dirname "$0")/program_session.sh"

start_openbox

# A device that takes 20 s to open keeps the detection running.
"$bin/tabferro-fixture" --out "$work/phone" --preset empty
printf '[devices]\nscan-mounts=false\nusb=false\n[simulated slow]\ninit-result=ready\nfolder=%s\ninit-delay-ms=20000\n' \
  "$work/phone" > "$XDG_CONFIG_HOME/korv-device/devices.conf"

# The program's window, once it is on screen: its id in $window.
# Whether openbox has taken the window on: it sets WM_STATE on each window
# it manages.
managed() { xprop -id "$window" WM_STATE 2> /dev/null | grep -q 'window state: Normal'; }

# Starts the program and waits until its window is managed and its
# detection runs; sets pid and window. Ends the test when that never comes.
start() {
  "$bin/tabferro" > "$work/out.log" 2>&1 &
  pid=$!
  if ! tries=600 wait_for shown; then
    fail "the window did not appear"
  elif ! wait_for managed; then
    fail "openbox did not take the window on"
  elif ! wait_for detection_running; then
    fail "no detection was running"
  else
    return 0
  fi
  cat "$work/out.log"
  exit "$failures"
}

# 1. The close box: the right-most box of the title bar, inside the 5-pixel
# border and the bar's 5-pixel margin; the boxes are 24 x 20.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 5 - 5 - 12)) $((Y + 5 + 10)) click 1
expect_exit "the close box during a detection"

# 2. Alt+F4, which the window manager turns into a close request.
start
# The display's first key from XTest changes its keyboard map, and openbox
# grabs its key bindings anew then, missing an Alt+F4 that comes meanwhile:
# a Shift first. openbox handles that change before the activation asked
# for after it, and closes the window it has focused: ask until it has.
xdotool key shift
activated() {
  xdotool windowactivate "$window" 2> /dev/null
  [ "$(xdotool getactivewindow 2> /dev/null)" = "$window" ]
}
wait_for activated || fail "openbox did not activate the window"
xdotool key alt+F4
expect_exit "Alt+F4 during a detection"

[ "$failures" -eq 0 ] && echo "frame close test passed"
exit "$failures"
