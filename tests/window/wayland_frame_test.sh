#!/usr/bin/env bash
# On Wayland (a headless sway), the program starts with its own skinned
# frame: a floating window of its own size, neither the compositor's title
# bar and border nor GTK's decoration around it, and its title bar painted
# in the skin's colour. Grown by the compositor in small steps and shrunk
# back in one, it keeps its panes as they were. Skips where sway cannot run
# (fails under CI=true).
# Argument: the staged bin folder. With SHOTS=folder it leaves its
# screenshot there.
set -u
bin=$1
. "$(dirname "$0")/wayland_session.sh"

start_program
window=$(window_json)
[ "$(jq -r .type <<< "$window")" = floating_con ] || fail "the window does not float: $window"
[ "$(jq -r .shell <<< "$window")" = xdg_shell ] || fail "not a Wayland window: $window"
# The window draws its own frame: sway adds no title bar or border.
[ "$(jq -r .border <<< "$window")" = csd ] || fail "the compositor frames the window: $window"
read -r x y width height < <(window_rect)
# GTK's own decoration would add its shadow around the surface.
[ "$width" -ge 810 ] && [ "$width" -le 900 ] && [ "$height" -ge 552 ] && [ "$height" -le 640 ] ||
  fail "the window is $width x $height, not the frame's own size"

# The title bar's empty middle (waited for by start_program), and the top
# border above it, in the skin's title colour.
colour=$(pixel $((x + width / 2)) $((y + 2)))
[ "$colour" = 24303c ] || fail "the top border's colour is #$colour, not the title bar's"
[ -n "${SHOTS:-}" ] && grim "$SHOTS/wayland-window.png"

# The size the compositor gives is the size kept, and the panes follow it
# to the pixel: the window grown in small steps, as a hand drags a corner,
# then given its old size in one step, twice over, has the sash
# between the panes where it started.
# The sash's column: the first pixel in the splitter's colour, 300 pixels
# down the window.
sash_x() {
  local at
  read -r -a at < <(window_rect)
  grim -g "${at[0]},$((at[1] + 300)) 400x1" - | convert - txt:- |
    awk '/#CDC7C2/ { sub(/,.*/, "", $1); print $1; exit }'
}
sash_is() { [ "$(sash_x)" = "$1" ]; }
width_is() { [ "$(window_rect | cut -d' ' -f3)" -eq "$1" ]; }
# sway 1.7 reports a new size at once, but a frame the program drew late
# for an older size, arriving after the new one was asked for, is taken as
# the window's own new size and kept (seen on a busy machine, where a step
# takes the program longer to draw than sway waits). A step counts once the
# window holds it; it is asked for again if sway went back.
holds_width() { width_is "$1" && sleep 0.8 && width_is "$1"; }
resize() {
  local try
  for try in 1 2 3; do
    swaymsg "[title=\"^$title\$\"] resize set width $1 px height $2 px" > /dev/null
    poll 3 holds_width "$1" && return
    echo "the window did not keep the width $1 (try $try): $(window_rect)" >&2
  done
  fail "the window did not keep the width $1: $(window_rect)"
}
sash=$(sash_x)
[ -n "$sash" ] || fail "no sash between the panes"
for round in 1 2; do
  for step in $(seq 12); do resize $((width + step * 4)) "$height"; done
  resize "$width" "$height"
  poll 2 sash_is "$sash" ||
    fail "round $round of growing and shrinking moved the sash from $sash to $(sash_x)"
done

[ "$failures" -eq 0 ] && echo "wayland frame test passed"
exit "$failures"
