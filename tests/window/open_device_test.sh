#!/usr/bin/env bash
# A first run without a phone, as a user has it: File -> "Open Device
# Folder..." through the real folder chooser adds a device folder to the
# device list for good and opens it; File -> "Try the Sample Device" opens
# the sample installed beside the program for this run only, or says that
# it is missing. The program runs from a copy of the staged tree, so that
# the test decides whether a sample is installed.
# An opened device shows in its thumbnails: choosing a device with
# pictures fills the thumbnail cache.
# Runs under Xvfb without a window manager; arguments: the staged bin
# folder and the close helper.
set -u
bin=$1
close_request=$2
work=$(mktemp -d /tmp/tabferro-open-device-XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/program_session.sh"
export XDG_CACHE_HOME=$work/cache

# The program finds its skin, languages and sample beside its bin folder.
app=$work/app
mkdir -p "$app/bin"
cp "$bin/tabferro" "$app/bin/"
for part in Themes Language option.cfg doc; do ln -s "$bin/../$part" "$app/$part"; done

config=$XDG_CONFIG_HOME/korv-device/devices.conf
printf '# only what the test lists\n[devices]\nscan-mounts=false\nusb=false\n' > "$config"
# In the home folder, where the folder chooser starts.
phone="$HOME/Anna's phone ♫"
"$bin/tabferro-fixture" --out "$phone"

# Starts the program and waits for its window.
start() {
  "$app/bin/tabferro" > "$work/out.log" 2>&1 &
  pid=$!
  tries=600 wait_for shown "$title" || { fail "the window did not appear"; cat "$work/out.log"; }
  window=$found
}

quit() {
  "$close_request" "$title" || fail "could not ask the window to close"
  expect_exit "$1"
}

# Whether a window of that title is on screen; its id in $found.
shown() {
  found=$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -1)
  [ -n "$found" ]
}

gone() { ! xdotool getwindowname "$1" > /dev/null 2>&1; }

# Whether one of the program's menus is on screen.
menu_open() {
  local shown_window
  for shown_window in $(xdotool search --onlyvisible --pid "$pid" 2> /dev/null); do
    xprop -id "$shown_window" _NET_WM_WINDOW_TYPE 2> /dev/null | grep -q _POPUP_MENU && return 0
  done
  return 1
}

thumbnails() { find "$XDG_CACHE_HOME/tabferro" -type f 2> /dev/null | wc -l; }
more_thumbnails_than() { [ "$(thumbnails)" -gt "$1" ]; }

# Chooses the item $1 places from the bottom of the File menu (Quit, Try
# the Sample Device, Open Device Folder...) until the command $2... sees
# its effect. The menu's button sits at the start of the tool strip; its
# items stay disabled until the first detection has ended.
from_file_menu() {
  local up=$1
  shift
  for _ in $(seq 10); do
    xdotool mousemove --window "$window" 32 46 click 1
    if wait_for menu_open; then
      for _ in $(seq "$up"); do xdotool key Up; done
      xdotool key Return
      "$@" && return 0
    fi
    xdotool key Escape
  done
  return 1
}

# 1. No sample installed: the user is told where it is missing.
start
if from_file_menu 2 wait_for shown "Try the Sample Device"; then
  xdotool key Return
else
  fail "no message about the missing sample"
fi
quit "the run without a sample"

# 2. Open Device Folder...: in the folder chooser, the folder's name typed
# into its location field; Return takes it, or first the completion the
# field offers meanwhile and then the folder.
start
before=$(thumbnails)
if from_file_menu 3 wait_for shown "Choose a device folder"; then
  chooser=$found
  # Without a window manager the keys go to the window under the pointer.
  xdotool mousemove --sync --window "$chooser" 20 20
  xdotool key ctrl+l
  xdotool type "Anna's phone ♫"
  for _ in 1 2 3; do
    xdotool key Return
    tries=40 wait_for gone "$chooser" && break
  done
  gone "$chooser" || fail "the folder chooser stayed open"
else
  fail "no folder chooser"
fi
tries=400 wait_for more_thumbnails_than "$before" || fail "the chosen device folder was not opened"
grep -qF "$phone" "$config" || fail "the folder is not in devices.conf: $(cat "$config")"
grep -q '^# only what the test lists' "$config" || fail "devices.conf lost its comment"
quit "the run that opened a device folder"

# 3. The sample, for this run only.
printf '# only what the test lists\n[devices]\nscan-mounts=false\nusb=false\n' > "$config"
"$bin/tabferro-fixture" --out "$app/SampleDevice"
start
before=$(thumbnails)
from_file_menu 2 wait_for more_thumbnails_than "$before" || fail "the sample was not opened"
quit "the run with the sample"
[ "$(cat "$config")" = "$(printf '# only what the test lists\n[devices]\nscan-mounts=false\nusb=false')" ] ||
  fail "the sample was written to devices.conf: $(cat "$config")"

[ "$failures" -eq 0 ] && echo "open device test passed"
exit "$failures"
