#!/usr/bin/env bash
# On Wayland (a headless sway), the program starts with its own skinned
# frame: a floating window of its own size, neither the compositor's title
# bar and border nor GTK's decoration around it, and its title bar painted
# in the skin's colour. Skips where sway cannot run (fails under CI=true).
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

[ "$failures" -eq 0 ] && echo "wayland frame test passed"
exit "$failures"
