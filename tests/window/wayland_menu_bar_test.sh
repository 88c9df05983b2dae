#!/usr/bin/env bash
# On Wayland (a headless sway with a virtual pointer and keyboard), the
# skinned menu bar: a click on "File" opens its menu; the pointer coming to
# rest on "Edit" in one move closes it and opens Edit's, and so does moving
# back onto "File" in steps as a hand does; a click on the open title
# closes it and leaves nothing open; Escape closes an open menu. From the
# keyboard, F10 opens File, Alt+A Advanced, Right moves on to Help and
# Escape closes it. Which menu
# is open is read from the screen: a menu covers the window from its own
# title on. Each check waits until the program has received the pointer's
# or keyboard's last step (its Wayland log shows the events it got).
# Skips where sway cannot run (fails under CI=true). Arguments: the staged
# bin folder and the wayland-input client. With SHOTS=folder it leaves a
# screenshot with File open and one with Edit open there.
set -u
bin=$1
. "$(dirname "$0")/wayland_session.sh"
# the keys' evdev codes
escape=1
f10=68
alt=56
a=30
right=106

start_program WAYLAND_DEBUG=1
start_input "$2"

# How many pointer (or keyboard) events the program has received.
pointer_events() { grep -Eac 'wl_pointer@[0-9]+\.(enter|motion|button)\(' "$work/out.log"; }
key_events() { grep -Eac 'wl_keyboard@[0-9]+\.key\(' "$work/out.log"; }
at_least() { [ "$("$1")" -ge "$2" ]; }
# One step of the pointer or keyboard inside the window, as input does, then
# waits until the program has received it: a move is one event, a click or
# a key two.
step() {
  local count=pointer_events events=1 before
  [ "$1" = click ] && events=2
  [ "$1" = key ] && count=key_events events=2
  before=$("$count")
  input "$@"
  poll 10 at_least "$count" $((before + events)) || {
    fail "the program did not receive: $*"
    exit "$failures"
  }
}

read -r x y width height < <(window_rect)
# Rest the pointer on the window's lower half, off the tool strip.
step move $((x + width / 2)) $((y + height - 60))

# The tool strip lies under the 5-pixel border and the 20-pixel title bar,
# 42 pixels high; the menu bar starts 20 pixels into it. Its titles are
# light text on the dark strip: each title is a run of columns with light
# pixels, "left right" one title a line.
strip_left=$((x + 25))
grim -g "$strip_left,$((y + 25)) 260x42" "$work/strip.png"
mapfile -t titles < <(convert "$work/strip.png" -depth 8 txt:- | awk -F'[,:() ]+' -v at="$strip_left" '
  NR > 1 && $3 > 150 && $4 > 150 && $5 > 150 { light[$1] = 1 }
  END {
    last = -100
    for (column = 0; column < 260; ++column) {
      if (!light[column]) continue
      if (column - last > 6) {
        if (last >= 0) print at + left, at + last
        left = column
      }
      last = column
    }
    if (last >= 0) print at + left, at + last
  }')
[ "${#titles[@]}" -ge 4 ] || {
  fail "no menu titles found on the tool strip: ${titles[*]}"
  exit "$failures"
}
read -r file_left file_right <<< "${titles[0]}"
read -r edit_left edit_right <<< "${titles[1]}"
read -r advanced_left advanced_right <<< "${titles[2]}"
read -r help_left help_right <<< "${titles[3]}"

# Below the strip, a menu covers the window from its title's left edge on:
# the part of the screen that changed since no menu was open starts at
# the open menu's title.
below=$((y + 70))
grim -g "$x,$below ${width}x120" "$work/closed.png"
# file, edit, advanced, help, none, or "unclear" with the changed part.
open_menu() {
  local changed left
  grim -g "$x,$below ${width}x120" "$work/now.png"
  changed=$(convert "$work/now.png" "$work/closed.png" -compose difference -composite \
    -threshold 10% -format %@ info: 2> /dev/null)
  left=$(sed -E 's/^[0-9]+x[0-9]+\+([0-9]+)\+.*/\1/' <<< "$changed")
  if [[ $changed == 0x0* ]]; then
    echo none
  elif [ "${changed%%x*}" -lt 100 ]; then
    echo "unclear: $changed changed"
  elif near $((x + left)) "$file_left"; then
    echo file
  elif near $((x + left)) "$edit_left"; then
    echo edit
  elif near $((x + left)) "$advanced_left"; then
    echo advanced
  elif near $((x + left)) "$help_left"; then
    echo help
  else
    echo "unclear: $changed changed"
  fi
}
near() { [ $(($1 - $2)) -ge -6 ] && [ $(($1 - $2)) -le 6 ]; }
menu_is() { [ "$(open_menu)" = "$1" ]; }
expect_menu() {
  poll 10 menu_is "$2" || fail "$1: the menu open is $(open_menu), not $2"
}
shot() { [ -n "${SHOTS:-}" ] && grim "$SHOTS/$1"; }

# The Advanced title as drawn now, and whether it is drawn otherwise: the
# current colour of a title under the pointer while no menu is open.
title_row=$((y + 25 + 21))
advanced_title() { grim -g "$advanced_left,$((title_row - 8)) $((advanced_right - advanced_left + 1))x16" "$1"; }
advanced_title "$work/advanced.png"
advanced_lit() {
  advanced_title "$work/advanced-now.png"
  [ "$(compare -metric AE "$work/advanced.png" "$work/advanced-now.png" null: 2>&1)" != 0 ]
}

file_middle=$(((file_left + file_right) / 2))
edit_middle=$(((edit_left + edit_right) / 2))
[ "$(open_menu)" = none ] || fail "before any click: $(open_menu)"
step move "$file_middle" "$title_row"
step click
expect_menu "a click on File" file
shot wayland-file-menu.png

# Onto Edit in one move, the pointer then at rest.
step move "$edit_middle" "$title_row"
expect_menu "the pointer came to rest on Edit" edit
shot wayland-edit-menu.png
# Back across the bar onto File in steps, as a hand moves.
for i in 1 2 3 4 5; do step move $((edit_middle + (file_middle - edit_middle) * i / 5)) "$title_row"; done
expect_menu "the pointer moved back onto File" file

step click
expect_menu "a click on the open title" none
# Closed for good, not closed and opened again: once the pointer's next
# move lights the Advanced title, the click before it has been handled.
step move $(((advanced_left + advanced_right) / 2)) "$title_row"
poll 10 advanced_lit || fail "the Advanced title did not light up under the pointer"
menu_is none || fail "after a click on the open title: $(open_menu)"

# The next click opens the menu at once; Escape closes it.
step move "$edit_middle" "$title_row"
step click
expect_menu "a click on Edit" edit
step key "$escape"
expect_menu "Escape" none

# From the keyboard alone.
step key "$f10"
expect_menu "F10" file
step key "$escape"
expect_menu "Escape after F10" none
step key "$alt" "$a"
expect_menu "Alt+A" advanced
step key "$right"
expect_menu "Right from Advanced" help
step key "$escape"
expect_menu "Escape from Help" none

[ "$failures" -eq 0 ] && echo "wayland menu bar test passed"
exit "$failures"
