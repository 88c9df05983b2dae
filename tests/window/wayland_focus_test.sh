#!/usr/bin/env bash
# On Wayland (a headless sway with a virtual pointer and keyboard), the
# keyboard works at once after a dialog: Export, beside a device's
# information, copies its music under a progress dialog, then asks whether
# to open the folder; Escape answers the question, and Ctrl+F then goes to
# the search field, where what is typed appears. The search field is read
# from the screen: the tool strip changes once it has the text. Skips where
# sway cannot run (fails under CI=true). Arguments: the staged bin folder
# and the wayland-input client.
set -u
bin=$1
. "$(dirname "$0")/wayland_session.sh"
"$bin/tabferro-fixture" --out "$work/phone" > /dev/null
printf '[devices]\nscan-mounts=false\nusb=false\nfolders=%s\n' "$work/phone" \
  > "$XDG_CONFIG_HOME/korv-device/devices.conf"
# The music goes to a folder of the test's, without asking where.
options="$HOME/Documents/Velorin files/Velorin Tabferro/options"
music=$work/exported
mkdir -p "$options" "$music"
cat > "$options/options.xml" << PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>select-folder</key><false/><key>show-finished</key><true/>
<key>music-path</key><string>$music</string>
</dict></plist>
PLIST
# evdev key codes
escape=1
ctrl=29
f=33
z=44

start_program
start_input "$2"
read -r x y width height < <(window_rect)
# The tool strip's right half, with Export and the search field.
strip() { grim -g "$((x + width / 2)),$((y + 25)) $((width / 2 - 5))x42" "$1"; }
same_strip() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
stable_strip() {
  strip "$work/before.png"
  sleep 0.5
  strip "$work/again.png"
  same_strip "$work/before.png" "$work/again.png"
}
# The device is read and its information shown once the strip has settled.
sleep 1
poll 10 stable_strip
# Other windows of the program than the main one (the dialogs).
dialogs() { swaymsg -t get_tree -r | jq "[.. | objects | select((.pid? // 0) == $program)] | length - 1"; }


# Export, at its place on the strip of a window at its first size; as a
# hand does: onto it, a pause, a little further, a click.
input move $((x + 345)) $((y + 44))
sleep 0.3
input move $((x + 349)) $((y + 45))
input click
poll 15 eval '[ "$(dialogs)" -ge 1 ]' || fail "Export showed no dialog"
# The progress dialog gives way to the question.
asked() { [ "$(dialogs)" -eq 1 ] && [ -n "$(ls "$music")" ]; }
poll 15 asked || fail "the export did not ask whether to open its folder"
sleep 1
input key "$escape"
poll 5 eval '[ "$(dialogs)" -eq 0 ]' || fail "Escape did not close the question"
poll 5 stable_strip
input key "$ctrl" "$f"
input key "$z"
input key "$z"
changed() {
  strip "$work/after.png"
  ! same_strip "$work/before.png" "$work/after.png"
}
poll 5 changed || fail "after the question, Ctrl+F and typing changed nothing in the search field"

[ "$failures" -eq 0 ] && echo "wayland focus test passed"
exit "$failures"
