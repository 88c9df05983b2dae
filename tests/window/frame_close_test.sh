#!/usr/bin/env bash
# Under a real window manager (openbox, started here and ended by its
# process id), the title bar's close box and the window manager's Alt+F4
# both end the program at once with status 0, even while a detection runs.
# Runs under Xvfb; argument: the staged bin folder.
set -u
bin=$1
work=$(mktemp -d /tmp/tabferro-frame-close-XXXXXX)
. "$(dirname "$0")/program_session.sh"

openbox --sm-disable &
wm=$!
trap 'kill "$wm" 2> /dev/null; wait "$wm" 2> /dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done

# A device that takes 20 s to open keeps the detection running.
"$bin/tabferro-fixture" --out "$work/phone" --preset empty
printf '[devices]\nscan-mounts=false\nusb=false\n[simulated slow]\ninit-result=ready\nfolder=%s\ninit-delay-ms=20000\n' \
  "$work/phone" > "$XDG_CONFIG_HOME/korv-device/devices.conf"

# Starts the program and waits for its window; sets pid and window.
start() {
  "$bin/tabferro" > "$work/out.log" 2>&1 &
  pid=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "the window did not appear"
  sleep 2
}

# 1. The close box: the right-most box of the title bar, inside the 5-pixel
# border and the bar's 5-pixel margin; the boxes are 24 x 20.
start
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 5 - 5 - 12)) $((Y + 5 + 10)) click 1
expect_exit "the close box during a detection"

# 2. Alt+F4, which the window manager turns into a close request.
start
xdotool windowactivate --sync "$window" 2> /dev/null || xdotool windowfocus "$window"
xdotool key alt+F4
expect_exit "Alt+F4 during a detection"

[ "$failures" -eq 0 ] && echo "frame close test passed"
exit "$failures"
