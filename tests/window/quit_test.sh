#!/usr/bin/env bash
# Closing the main window while a worker runs ends the program at once with
# exit status 0; an export cut short by the end of the session (the window
# itself waits behind the export's dialog) leaves no file behind; bursts of
# stop signals always end the program, and so does Ctrl+Q. Each step waits for the state it
# acts in (a worker busy, a copy under way), never for a fixed time.
# Runs under Xvfb without a window manager; arguments: the staged bin folder
# and the close helper.
set -u
bin=$1
close_request=$2
work=$(mktemp -d /tmp/tabferro-quit-XXXXXX)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/program_session.sh"

# Starts the program, waits for its window, returns its pid in $pid.
start() {
  "$bin/tabferro" > "$work/out.log" 2>&1 &
  pid=$!
  # Up to 30 s: on a busy machine the first paint can take a while.
  for _ in $(seq 300); do
    xdotool search --name "^$title\$" > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the window did not appear"; cat "$work/out.log"
}

close_and_expect_exit() {
  "$close_request" "$title" || fail "could not ask the window to close"
  expect_exit "$1"
}

# Whether a copy is under way: a file other than the lock in the export's
# work folder.
copy_running() {
  [ -n "$(find "$music"/.tabferro-part -type f ! -name .lock 2> /dev/null)" ]
}

# The fixture device as the only device, slowed down by the given key.
slow_device() {
  printf '[devices]\nscan-mounts=false\nusb=false\n[simulated slow]\ninit-result=ready\nfolder=%s\n%s\n' \
    "$work/phone" "$1" > "$XDG_CONFIG_HOME/korv-device/devices.conf"
}

# 1. During a detection: a device that takes 20 s to open.
"$bin/tabferro-fixture" --out "$work/phone" --preset empty --large-files 2 --large-size 67108864
slow_device init-delay-ms=20000
start
wait_for detection_running || fail "no detection was running"
close_and_expect_exit "closing during a detection"

# 2. During an export: every chunk of a large file takes a while to copy.
slow_device chunk-delay-ms=100
options="$HOME/Documents/Velorin files/Velorin Tabferro/options"
mkdir -p "$options"
music=$work/exported
mkdir -p "$music"
cat > "$options/options.xml" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>select-folder</key><false/><key>show-finished</key><true/>
<key>music-path</key><string>$music</string>
</dict></plist>
PLIST
start
window=$(xdotool search --name "^$title\$" | head -1)
# The File menu's button sits at the start of the tool strip; its first
# entry exports all music. Until the detection has filled the tree it
# exports nothing: try again until a copy runs.
for _ in $(seq 20); do
  xdotool mousemove --window "$window" 32 46 click 1
  sleep 0.3
  xdotool key Down Return
  tries=40 wait_for copy_running && break
  xdotool key Escape
done
copy_running || fail "the export did not start"
kill -TERM "$pid"
expect_exit "ending the session during an export"
left=$(find "$music" -mindepth 1)
[ -z "$left" ] || fail "an export cut short left files behind: $left"

# 3. Bursts of stop signals of every kind, many runs: each must end the
# program with status 0 (a handler that woke the event loop from two
# threads at once once stopped it on an assertion instead, 2 runs in 70).
printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"
for run in $(seq 10); do
  start
  for signal in TERM HUP INT TERM TERM HUP INT TERM TERM TERM; do
    kill -"$signal" "$pid" 2> /dev/null &
    kill -"$signal" "$pid" 2> /dev/null
  done
  expect_exit "a burst of stop signals, run $run"
done

# 4. The shortcut the File menu shows: Ctrl+Q typed into the window ends
# the program, as Quit does.
start
window=$(xdotool search --name "^$title\$" | head -1)
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+q
expect_exit "Ctrl+Q"

[ "$failures" -eq 0 ] && echo "quit test passed"
exit "$failures"
