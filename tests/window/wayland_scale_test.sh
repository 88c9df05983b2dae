#!/usr/bin/env bash
# On Wayland (a headless sway), a window whose screen goes from scale 1 to
# scale 2 while it is open draws its skin as one started at scale 2 does:
# the pictures composed at start (the menu titles with their labels, the
# Export button cut and joined) are made again for the new scale, not
# stretched from the old ones. The menu titles and Export are compared
# pixel for pixel with those of a program started at scale 2. Skips where
# sway cannot run (fails under CI=true). Argument: the staged bin folder.
set -u
bin=$1
# Room for the window at scale 2: 1200 x 800 points.
output_width=2400
output_height=1600
. "$(dirname "$0")/wayland_session.sh"

output=$(swaymsg -t get_outputs -r | jq -r '.[0].name')
set_scale() { swaymsg output "$output" scale "$1" > /dev/null; }
# The menu titles and Export, from the window's left edge, in the
# output's pixels.
strip() {
  local at
  read -r -a at < <(window_rect)
  grim -g "${at[0]},$((at[1] + 28)) 380x36" "$1"
}
same_strip() {
  strip "$work/now.png"
  [ "$(compare -metric AE "$work/now.png" "$work/started.png" null: 2>&1)" = 0 ]
}
end_program() {
  kill "$program"
  wait "$program" 2> /dev/null
  program=
  poll 5 eval '! has_window'
}

set_scale 2
start_program
sleep 1
strip "$work/started.png"
end_program

set_scale 1
start_program
set_scale 2
poll 10 same_strip ||
  fail "after the change to scale 2 the strip differs from a start at scale 2 in" \
    "$(compare -metric AE "$work/now.png" "$work/started.png" null: 2>&1) pixels"
[ -n "${SHOTS:-}" ] && cp "$work/started.png" "$SHOTS/scale-2-started.png" &&
  cp "$work/now.png" "$SHOTS/scale-1-then-2.png"

[ "$failures" -eq 0 ] && echo "wayland scale test passed"
exit "$failures"
