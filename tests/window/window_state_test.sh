#!/usr/bin/env bash
# Under a real window manager (openbox, started here and ended by its
# process id), the window opens as it last closed: at the size and place
# it had, maximized when it was closed maximized, with the sash and the
# columns where they were. A damaged state file is ignored, and a size that
# no longer fits the screen gives way to the minimum. Runs under Xvfb;
# argument: the staged bin folder.
set -u
bin=$1
work=$(mktemp -d /tmp/tabferro-window-state-XXXXXX)
. "$(dirname "$0")/program_session.sh"

state=$XDG_STATE_HOME/tabferro/window-state
printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"

start_openbox

managed() { xprop -id "$window" WM_STATE 2> /dev/null | grep -q 'window state: Normal'; }
maximized() { xprop -id "$window" _NET_WM_STATE 2> /dev/null | grep -q MAXIMIZED_HORZ; }
# The window's geometry in X Y WIDTH HEIGHT.
geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y $WIDTH $HEIGHT"
}
geometry_is() { [ "$(geometry)" = "$*" ]; }
# Whether the program has drawn and settled: its window stays as it is.
settled() {
  local first
  first=$(geometry)
  sleep 0.3
  [ "$(geometry)" = "$first" ]
}

start() {
  "$bin/tabferro" > "$work/out.log" 2>&1 &
  pid=$!
  if ! tries=600 wait_for shown || ! wait_for managed; then
    fail "the window did not appear"
    cat "$work/out.log"
    exit "$failures"
  fi
  wait_for settled
}
# Closes the window by its close box, the title bar's right-most box, which
# takes a press once the pointer has come onto it.
close() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH - 5 - 5 - 14)) $((Y + 5 + 9))
  sleep 0.3
  xdotool mousemove $((X + WIDTH - 5 - 5 - 12)) $((Y + 5 + 10)) click 1
  expect_exit "$1"
}
kept() { grep -qx "$1" "$state"; }

# 1. Size and place.
start
xdotool windowsize "$window" 900 620
xdotool windowmove "$window" 60 40
wait_for geometry_is 60 40 900 620 || fail "the window manager did not take the size: $(geometry)"
close "closing at 900 x 620"
kept "size=900,620" && kept "place=60,40" || fail "not kept: $(cat "$state" 2> /dev/null)"
start
geometry_is 60 40 900 620 || fail "opened at $(geometry), not where it closed"

# 2. Maximized: a double-click on the title bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 300)) $((Y + 15)) click --repeat 2 --delay 80 1
wait_for maximized || fail "the double-click did not maximize the window"
wait_for settled
close "closing maximized"
kept "maximized=true" && kept "size=900,620" ||
  fail "the maximized state or the size under it was not kept: $(cat "$state")"
start
wait_for maximized || fail "closed maximized, the window opened $(geometry), not maximized"
close "closing maximized again"

# 3. The sash and the columns, as the file has them, are what the window
# shows: closed again with a device's music on screen, it keeps them.
"$bin/tabferro-fixture" --out "$work/phone" > /dev/null
printf '[devices]\nscan-mounts=false\nusb=false\nfolders=%s\n' "$work/phone" \
  > "$XDG_CONFIG_HOME/korv-device/devices.conf"
columns=50,50,210,70,65,90,110,160
printf 'size=900,620\nplace=60,40\nmaximized=false\nsash=310\ncolumns=%s\n' "$columns" > "$state"
start
# The tree's Music line, the first below the device, once it is there.
sleep 2
xdotool mousemove $((60 + 5 + 60)) $((40 + 5 + 20 + 42 + 91)) click 1
sleep 1
close "closing with the sash moved"
kept "sash=310" && kept "columns=$columns" ||
  fail "the sash or the columns were not taken: $(tr '\n' ' ' < "$state")"
printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"

# 4. A damaged file, and a size larger than the screen (1280 x 1024):
# the window opens at its minimum, in the middle.
for contents in 'size=900,6x20\nplace=60,40\n' 'size=5000,4000\nmaximized=false\n' '\0\1\2'; do
  printf "$contents" > "$state"
  start
  geometry_is 235 236 810 552 || fail "with the file \"$contents\", opened at $(geometry)"
  close "closing after a file \"$contents\""
done

[ "$failures" -eq 0 ] && echo "window state test passed"
exit "$failures"
