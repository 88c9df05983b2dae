#!/usr/bin/env bash
# On Wayland (a headless sway with a virtual pointer and keyboard), the
# skinned menu bar: a click on "File" opens its menu; moving the pointer
# onto "Edit" closes it and opens Edit's; a click on the open title closes
# it and leaves nothing open; Escape closes an open menu. Which menu is open
# is read from the screen: a menu covers the window from its own title on.
# Skips (exit status 77) where sway cannot run. Arguments: the staged bin
# folder and the wayland-input client. With SHOTS=folder it leaves a
# screenshot with File open and one with Edit open there.
set -u
bin=$1
. "$(dirname "$0")/wayland_session.sh"
escape=1 # the key's evdev code

start_program
start_input "$2"
read -r x y width height < <(window_rect)
# Rest the pointer on the window's lower half, off the tool strip.
input move $((x + width / 2)) $((y + height - 60))
sleep 0.3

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
[ "${#titles[@]}" -ge 2 ] || {
  fail "no menu titles found on the tool strip: ${titles[*]}"
  exit "$failures"
}
read -r file_left file_right <<< "${titles[0]}"
read -r edit_left edit_right <<< "${titles[1]}"

# Below the strip, a menu covers the window from its title's left edge on:
# the part of the screen that changed since no menu was open starts at
# the open menu's title.
below=$((y + 70))
grim -g "$x,$below ${width}x120" "$work/closed.png"
# file, edit, none, or "unclear" with the changed part.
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
  else
    echo "unclear: $changed changed"
  fi
}
near() { [ $(($1 - $2)) -ge -6 ] && [ $(($1 - $2)) -le 6 ]; }
menu_is() { [ "$(open_menu)" = "$1" ]; }
expect_menu() {
  poll 5 menu_is "$2" || fail "$1: the menu open is $(open_menu), not $2"
}
shot() { [ -n "${SHOTS:-}" ] && grim "$SHOTS/$1"; }

file_middle=$(((file_left + file_right) / 2))
edit_middle=$(((edit_left + edit_right) / 2))
title_row=$((y + 25 + 21))
[ "$(open_menu)" = none ] || fail "before any click: $(open_menu)"
input move "$file_middle" "$title_row"
input click
expect_menu "a click on File" file
shot wayland-file-menu.png

# Across the bar onto Edit, in steps as a hand moves.
for i in 1 2 3 4 5; do input move $((file_middle + (edit_middle - file_middle) * i / 5)) "$title_row"; done
expect_menu "the pointer moved onto Edit" edit
shot wayland-edit-menu.png

input click
expect_menu "a click on the open title" none
# Closed for good, not closed and opened again.
sleep 0.5
menu_is none || fail "after a click on the open title: $(open_menu)"

# The next click opens the menu at once; Escape closes it.
input click
expect_menu "a click on Edit" edit
input key "$escape"
expect_menu "Escape" none

[ "$failures" -eq 0 ] && echo "wayland menu bar test passed"
exit "$failures"
