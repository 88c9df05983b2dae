# Sourced by the scripts that run the whole program on Wayland, under a
# headless sway: starts the compositor (or skips where it cannot run, see
# missing_prerequisite.sh), and offers start_program, window_rect, poll and,
# after start_input, input to drive a virtual pointer and keyboard.
# Needs $bin, the staged bin folder; the screenshots go to $work.
. "$(dirname "${BASH_SOURCE[0]}")/../support/missing_prerequisite.sh"
for tool in sway swaymsg grim setpriv convert compare jq; do
  command -v "$tool" > /dev/null || skip_for_missing "$tool is not installed"
done
[ "$(id -u)" -eq 0 ] ||
  skip_for_missing "the compositor is started as an unprivileged id, which needs root"

work=$(mktemp -d /tmp/tabferro-wayland-XXXXXX)
runtime=$(mktemp -d /tmp/tabferro-wayland-run-XXXXXX)
. "$(dirname "${BASH_SOURCE[0]}")/program_session.sh"
printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"
# A test may set another size for the output before it sources this.
output_width=${output_width:-1280}
output_height=${output_height:-800}
program=
input_pid=

# sway refuses to run as root: it runs as nobody, with a runtime folder of
# its own; the program, as root, reaches it through that folder.
chown 65534:65534 "$runtime"
chmod 700 "$runtime"
cat > "$work/sway.conf" << CONF
output HEADLESS-1 resolution ${output_width}x$output_height position 0 0
for_window [title="^$title\$"] floating enable
CONF
chmod a+r "$work/sway.conf"
chmod a+x "$work"
env -i PATH="$PATH" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman setpriv --reuid=65534 --regid=65534 --clear-groups \
  sway -c "$work/sway.conf" > "$work/sway.log" 2>&1 &
compositor=$!
end_session() {
  [ -n "$input_pid" ] && kill "$input_pid" 2> /dev/null
  [ -n "$program" ] && kill "$program" 2> /dev/null
  kill "$compositor" 2> /dev/null
  wait 2> /dev/null
  rm -rf "$work" "$runtime"
}
trap end_session EXIT
socket=
for _ in $(seq 100); do
  socket=$(cd "$runtime" && ls wayland-* 2> /dev/null | grep -v lock | head -1)
  [ -n "$socket" ] && ls "$runtime"/sway-ipc.* > /dev/null 2>&1 && break
  kill -0 "$compositor" 2> /dev/null || break
  sleep 0.1
done
[ -n "$socket" ] || {
  cat "$work/sway.log"
  skip_for_missing "sway did not start here"
}
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock | head -1)
export SWAYSOCK

# Runs "$@" every tenth of a second until it succeeds; false after
# $1 seconds.
poll() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# The program's window in sway's tree, as JSON (empty while it has none).
window_json() {
  swaymsg -t get_tree -r | jq -c --arg t "$title" \
    '.. | objects | select(.name? == $t and (.pid? // 0) > 0)' 2> /dev/null | head -1
}

# The window's surface on the output: x y width height.
window_rect() {
  window_json | jq -r '"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) " +
    "\(.window_rect.width) \(.window_rect.height)"'
}

has_window() { [ -n "$(window_json)" ]; }

# The colour of the screen's pixel at X Y, as six hex digits.
pixel() { grim -g "$1,$2 1x1" - | convert - -format '%[hex:p{0,0}]' info: 2> /dev/null | cut -c1-6 |
  tr A-F a-f; }

# True once the window shows its title bar: the middle of the bar is in
# the skin's title colour (#24303c).
painted() {
  local at
  read -r -a at < <(window_rect)
  [ "${#at[@]}" -eq 4 ] && [ "$(pixel $((at[0] + at[2] / 2)) $((at[1] + 14)))" = 24303c ]
}

# Starts the program on the compositor, with the environment's assignments
# given as arguments (WAYLAND_DEBUG=1 logs the program's Wayland traffic to
# $work/out.log), and waits for its window; fails the test and ends it when
# none comes.
start_program() {
  env "$@" GDK_BACKEND=wayland "$bin/tabferro" > "$work/out.log" 2>&1 &
  program=$!
  if ! poll 15 has_window; then
    cat "$work/out.log"
    fail "the window did not appear"
    exit "$failures"
  fi
  poll 15 painted || fail "the window did not draw its title bar"
}

# Gives the seat a pointer and a keyboard, driven by input below.
start_input() {
  coproc INPUT { "$1" "$output_width" "$output_height"; }
  input_pid=$INPUT_PID
  exec {input_out}<&"${INPUT[0]}" {input_in}>&"${INPUT[1]}"
  # The compositor has the devices once the first command is answered.
  input move 1 1
}

# One command to the pointer and keyboard (move X Y, press, release,
# click, key CODE); returns when the compositor has handled it.
input() {
  local answer=
  echo "$*" >&"$input_in"
  read -r -t 5 answer <&"$input_out"
  if [ "$answer" != ok ]; then
    fail "the input client did not do: $*"
    exit "$failures"
  fi
}
