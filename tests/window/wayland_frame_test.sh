#!/usr/bin/env bash
# On Wayland (a headless sway), the program starts with its own skinned
# frame: a floating window of its own size, neither the compositor's title
# bar and border nor GTK's decoration around it, and its title bar painted
# in the skin's colour. Skips (exit
# status 77) where sway cannot run. Argument: the staged bin folder.
# With SHOTS=folder it leaves its screenshot there.
set -u
bin=$1
skip() { echo "SKIP: $*"; exit 77; }
for tool in sway swaymsg grim setpriv convert; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done
[ "$(id -u)" -eq 0 ] || skip "the compositor is started as an unprivileged id, which needs root"

work=$(mktemp -d /tmp/tabferro-wayland-XXXXXX)
runtime=$(mktemp -d /tmp/tabferro-wayland-run-XXXXXX)
export HOME=$work/home XDG_CONFIG_HOME=$work/config
mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/korv-device"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' > "$XDG_CONFIG_HOME/user-dirs.dirs"
printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"
title="Velorin Tabferro"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# sway refuses to run as root: it runs as nobody, with a runtime folder of
# its own; the program, as root, reaches it through that folder.
chown 65534:65534 "$runtime"
chmod 700 "$runtime"
cat > "$work/sway.conf" <<CONF
output HEADLESS-1 resolution 1280x800 position 0 0
for_window [title="^$title\$"] floating enable
CONF
chmod a+r "$work/sway.conf"
chmod a+x "$work"
env -i PATH="$PATH" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman setpriv --reuid=65534 --regid=65534 --clear-groups \
  sway -c "$work/sway.conf" > "$work/sway.log" 2>&1 &
compositor=$!
trap 'kill "$program" "$compositor" 2> /dev/null; wait 2> /dev/null; rm -rf "$work" "$runtime"' EXIT
program=
socket=
for _ in $(seq 100); do
  socket=$(cd "$runtime" && ls wayland-* 2> /dev/null | grep -v lock | head -1)
  [ -n "$socket" ] && ls "$runtime"/sway-ipc.* > /dev/null 2>&1 && break
  kill -0 "$compositor" 2> /dev/null || break
  sleep 0.1
done
[ -n "$socket" ] || { cat "$work/sway.log"; skip "sway did not start here"; }
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
SWAYSOCK=$(ls "$runtime"/sway-ipc.*.sock | head -1)
export SWAYSOCK

GDK_BACKEND=wayland "$bin/tabferro" > "$work/out.log" 2>&1 &
program=$!
window=
for _ in $(seq 150); do
  window=$(swaymsg -t get_tree -r | jq -c --arg t "$title" \
    '.. | objects | select(.name? == $t and (.pid? // 0) > 0)' 2> /dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { cat "$work/out.log"; fail "the window did not appear"; exit "$failures"; }
sleep 2
window=$(swaymsg -t get_tree -r | jq -c --arg t "$title" \
  '.. | objects | select(.name? == $t and (.pid? // 0) > 0)' | head -1)

[ "$(jq -r .type <<< "$window")" = floating_con ] || fail "the window does not float: $window"
[ "$(jq -r .shell <<< "$window")" = xdg_shell ] || fail "not a Wayland window: $window"
# The window draws its own frame: sway adds no title bar or border.
[ "$(jq -r .border <<< "$window")" = csd ] || fail "the compositor frames the window: $window"
width=$(jq .window_rect.width <<< "$window")
height=$(jq .window_rect.height <<< "$window")
# GTK's own decoration would add its shadow around the surface.
[ "$width" -ge 810 ] && [ "$width" -le 900 ] && [ "$height" -ge 552 ] && [ "$height" -le 640 ] ||
  fail "the window is $width x $height, not the frame's own size"

x=$(jq '.rect.x + .window_rect.x' <<< "$window")
y=$(jq '.rect.y + .window_rect.y' <<< "$window")
grim "$work/shot.png" || fail "grim could not take a screenshot"
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: 2> /dev/null | cut -c1-6; }
# The title bar's empty middle, and the top border above it, in the skin's
# title colour (#24303c).
for point in "$((x + width / 2)) $((y + 14))" "$((x + width / 2)) $((y + 2))"; do
  colour=$(pixel $point)
  [ "${colour^^}" = 24303C ] || fail "at $point the colour is #$colour, not the title bar's"
done
[ -n "${SHOTS:-}" ] && cp "$work/shot.png" "$SHOTS/wayland-window.png"

[ "$failures" -eq 0 ] && echo "wayland frame test passed"
exit "$failures"
