#!/usr/bin/env bash
# On Wayland (a headless sway with a virtual pointer), dragging the title
# bar moves the window and dragging its border resizes it, never below its
# minimum of 810 x 552: the program hands both to the compositor. A click
# on the title bar moves nothing; a double-click and the maximize button
# ask for the window to be maximized, the minimize button for it to be
# minimized, and the close button ends the program. Skips where sway cannot
# run (fails under CI=true). Arguments: the staged bin folder and the
# wayland-input client.
set -u
bin=$1
. "$(dirname "$0")/wayland_session.sh"

# The program's Wayland requests are logged: sway keeps a floating window
# as it is when asked to maximize it, so the request is what shows.
start_program WAYLAND_DEBUG=1
start_input "$2"
# How often the program asked for a window request (an extended regular
# expression), by its log.
requests() { grep -Eac -- "-> xdg_toplevel@[0-9]*\\.($1)\\(\\)" "$work/out.log"; }
asked_to_maximize() { [ "$(requests set_maximized)" -gt 0 ]; }

sign() { echo $(($1 > 0 ? 1 : $1 < 0 ? -1 : 0)); }
at_least() { echo $(($1 > $2 ? $1 : $2)); }
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; }
# True when the window is at X Y with size W H, give or take a pixel.
rect_is() {
  local at
  read -r -a at < <(window_rect)
  near "${at[0]}" "$1" && near "${at[1]}" "$2" && near "${at[2]}" "$3" && near "${at[3]}" "$4"
}
expect_rect() {
  poll 3 rect_is "$2" "$3" "$4" "$5" || fail "$1: the window is at $(window_rect), not $2 $3 $4 $5"
  read -r x y width height < <(window_rect)
}
# True when the window stays as it is for a while: the program has drawn
# the last size the compositor asked for, and nothing more is on its way.
stable_rect() {
  local first
  first=$(window_rect)
  sleep 0.4
  [ "$(window_rect)" = "$first" ]
}
# True when a drag of KIND (move or size) has taken the window DX DY from
# followed_rect: moved by it, or resized by it down to the minimum.
followed_by() {
  local r=("${followed_rect[@]}")
  if [ "$1" = move ]; then
    rect_is $((r[0] + $2)) $((r[1] + $3)) "${r[2]}" "${r[3]}"
  else
    rect_is "${r[0]}" "${r[1]}" "$(at_least 810 $((r[2] + $2)))" "$(at_least 552 $((r[3] + $3)))"
  fi
}
# Drags with the left button from X Y by DX DY, for a drag of KIND. The
# program hands the drag to the compositor once the pointer has gone past
# the drag threshold, and the compositor follows from wherever the pointer
# is when that arrives, which a busy machine delays: so the pointer goes one
# pixel further at a time until the window follows. Leaves the window's
# rectangle from that moment in followed_rect, and the pointer's way from
# there to the end in rest_x rest_y. Then on in steps, each once the window
# has come along and settled, as a hand follows the window: sway takes
# every size the program draws as the window's new size, so a slow program
# still drawing an earlier step would pull the window back to it.
drag() {
  local kind=$1 x=$2 y=$3 dx=$4 dy=$5 sx sy px py before i
  sx=$(sign "$dx")
  sy=$(sign "$dy")
  input move "$x" "$y"
  input press
  before=$(window_rect)
  px=$((x + 6 * sx))
  py=$((y + 6 * sy))
  input move "$px" "$py"
  for _ in $(seq 30); do
    sleep 0.1
    [ "$(window_rect)" != "$before" ] && break
    px=$((px + sx))
    py=$((py + sy))
    input move "$px" "$py"
  done
  if [ "$(window_rect)" = "$before" ]; then
    input release
    fail "the compositor did not take the drag from $x $y"
    exit "$failures"
  fi
  poll 3 stable_rect
  read -r -a followed_rect < <(window_rect)
  rest_x=$((x + dx - px))
  rest_y=$((y + dy - py))
  for i in $(seq 4); do
    input move $((px + rest_x * i / 4)) $((py + rest_y * i / 4))
    poll 3 followed_by "$kind" $((rest_x * i / 4)) $((rest_y * i / 4))
    poll 3 stable_rect
  done
  input release
}

read -r x y width height < <(window_rect)
# The title bar's empty stretch: past the icon and title, left of the boxes.
# Once following, the window keeps to the pointer pixel for pixel.
drag move $((x + 305)) $((y + 15)) 150 90
expect_rect "dragging the title bar" $((followed_rect[0] + rest_x)) $((followed_rect[1] + rest_y)) \
  "$width" "$height"
# Dropped, the window stays: the pointer then going over the menu bar with
# no button down, a hand's way, moves nothing.
dropped=("$x" "$y" "$width" "$height")
for i in $(seq 8); do
  input move $((x + 20 + i * 30)) $((y + 45 + i % 2))
  sleep 0.1
done
poll 2 stable_rect
rect_is "${dropped[@]}" || fail "after the drop, moving over the menu bar took the window to $(window_rect)"
drag move $((x + 305)) $((y + 15)) -100 -50
expect_rect "dragging the title bar back" $((followed_rect[0] + rest_x)) \
  $((followed_rect[1] + rest_y)) "$width" "$height"

input move $((x + 305)) $((y + 15))
input click
sleep 0.5
input move $((x + 320)) $((y + 15))
sleep 0.5
rect_is "$x" "$y" "$width" "$height" || fail "a click on the title bar moved the window to $(window_rect)"
! asked_to_maximize || fail "a click on the title bar asked to maximize the window"
input click
input click
poll 3 asked_to_maximize || fail "a double-click on the title bar did not ask to maximize the window"

# The bottom-right corner, then the right and bottom edges, inward past the
# minimum.
drag size $((x + width - 3)) $((y + height - 3)) 70 50
expect_rect "dragging the bottom-right corner" "$x" "$y" $((followed_rect[2] + rest_x)) \
  $((followed_rect[3] + rest_y))
# The size the compositor gave is the size kept: a click on the title bar
# then, a hand's way, changes nothing.
resized=("$x" "$y" "$width" "$height")
input move $((x + 300)) $((y + 14))
sleep 0.3
input move $((x + 305)) $((y + 15))
input click
sleep 0.6
input move $((x + 320)) $((y + 200))
poll 2 stable_rect
rect_is "${resized[@]}" || fail "a click on the title bar after the resize made the window $(window_rect)"
drag size $((x + width - 3)) $((y + height / 2)) -400 0
expect_rect "dragging the right edge in" "$x" "$y" 810 "$height"
drag size $((x + width / 2)) $((y + height - 3)) 0 -300
expect_rect "dragging the bottom edge in" "$x" "$y" 810 552

# The title bar's buttons ask the compositor as the double-click does (sway
# leaves a floating window's size and place as they are); the close button
# ends the program.
read -r x y width height <<< "$(window_rect)"
# After the double-click the window may count itself maximized (sway's
# answer keeps its size), and the button then asks to restore it.
maximize_requests() { requests '(un)?set_maximized'; }
asked_again() { [ "$(maximize_requests)" -gt "$before" ]; }
asked_to_minimize() { [ "$(requests set_minimized)" -gt 0 ]; }
ended() { ! kill -0 "$program" 2> /dev/null; }
# A button takes a press only once the pointer has come onto it, as a
# hand's does: onto it, a pause, a little further.
click_button() {
  input move $((x + width - $1 - 2)) $((y + 14))
  sleep 0.3
  input move $((x + width - $1)) $((y + 15))
  input click
}
before=$(maximize_requests)
click_button 47
poll 3 asked_again ||
  fail "the maximize button did not ask to maximize or restore the window"
click_button 71
poll 3 asked_to_minimize || fail "the minimize button did not ask to minimize the window"
click_button 23
poll 5 ended || fail "the close button did not end the program"

[ "$failures" -eq 0 ] && echo "wayland drag test passed"
exit "$failures"
