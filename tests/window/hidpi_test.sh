#!/usr/bin/env bash
# At two pixels per point (GDK_SCALE=2, under openbox) the window keeps its
# minimum size in points, fits the screen, and draws the skin from the
# theme's double-sized pictures: the title bar's boxes on screen are the
# @2x art, pixel for pixel, not the 1x art scaled up. Runs under an Xvfb
# screen large enough for the window at scale 2; argument: the staged bin
# folder. SHOTS=DIR keeps the screenshot there.
set -u
bin=$1
work=$(mktemp -d /tmp/tabferro-hidpi-XXXXXX)
. "$(dirname "$0")/program_session.sh"

printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"

start_openbox

geometry() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y $WIDTH $HEIGHT"
}
settled() {
  local first
  first=$(geometry)
  sleep 0.5
  [ "$(geometry)" = "$first" ]
}

GDK_SCALE=2 "$bin/tabferro" > "$work/out.log" 2>&1 &
pid=$!
if ! tries=600 wait_for shown; then
  fail "the window did not appear"
  cat "$work/out.log"
  exit "$failures"
fi
wait_for settled
# The pointer away from the window: every box in its normal look.
xdotool mousemove 0 0
sleep 1

# 1. The minimum size, 810 x 552 points, is 1620 x 1104 pixels, and the
# whole window is on the screen.
read -r x y width height < <(geometry)
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
[ "$width" -eq 1620 ] && [ "$height" -eq 1104 ] ||
  fail "the window is $width x $height pixels, not 1620 x 1104"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] &&
  [ $((y + height)) -le "$screen_height" ] ||
  fail "the window at $x,$y ($width x $height) leaves the $screen_width x $screen_height screen"

# 2. The boxes, from the theme archive the program reads.
import -window root "$work/screen.png"
[ -n "${SHOTS:-}" ] && mkdir -p "$SHOTS" && cp "$work/screen.png" "$SHOTS/hidpi-scale2.png"
python3 - "$bin/../Themes/default.zip" "$work" << 'EOF'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
for box in ("minimize", "maximize", "close"):
    for suffix in ("", "@2x"):
        name = f"image/title/{box}_normal{suffix}.png"
        with open(f"{sys.argv[2]}/{box}{suffix}.png", "wb") as out:
            out.write(archive.read(name))
EOF

# Pixels (of a box's 48 x 40) that differ from picture by more than a
# rounding's worth.
differing() {
  compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 | cut -d' ' -f1
}
# The title strip's colour, left of the boxes: the boxes' pictures are
# laid over it.
strip=$(convert "$work/screen.png" -format "%[pixel:p{$((x + width - 200)),$((y + 20))}]" info:)
# The boxes in pixels: 5 points of border and 5 of margin from the right,
# 24 points wide each, the 20-point strip below the 5-point top border.
right=$((x + width - 20))
top=$((y + 10))
offset=48
for box in close maximize minimize; do
  left=$((right - offset))
  convert "$work/screen.png" -crop "48x40+$left+$top" +repage "$work/$box-shown.png"
  convert -size 48x40 "xc:$strip" "$work/$box@2x.png" -composite "$work/$box-sharp.png"
  convert -size 48x40 "xc:$strip" \( "$work/$box.png" -resize 200% \) -composite \
    "$work/$box-scaled.png"
  sharp=$(differing "$work/$box-shown.png" "$work/$box-sharp.png")
  scaled=$(differing "$work/$box-shown.png" "$work/$box-scaled.png")
  echo "$box box: $sharp pixels differ from the 2x art, $scaled from the 1x art scaled up"
  [ "$sharp" -le 20 ] || fail "the $box box is not the 2x art ($sharp of 1920 pixels differ)"
  [ "$scaled" -gt $((sharp + 40)) ] ||
    fail "the $box box cannot be told from the 1x art scaled up ($scaled against $sharp)"
  offset=$((offset + 48))
done

kill "$pid"
wait "$pid" 2> /dev/null
exit "$failures"
