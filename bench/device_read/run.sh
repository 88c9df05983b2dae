#!/usr/bin/env bash
# Reading a whole device (device list, information, all eleven lists) with
# the device library, against what the same work takes with the tools a
# user has: the sqlite3 shell running the library's queries on the same
# MediaLibrary.sqlitedb plus find stating the device's files (the library
# checks that every listed file is there, the shell alone does not); and
# the pictures' dates against exiv2 printing DateTimeOriginal of the same
# files. Run by hand:
#   bench/device_read/run.sh [BUILD_DIR]
# BUILD_DIR defaults to build/bench, configured as a release build without
# sanitizers. Prints hyperfine's tables, the ratios and the peak memory.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="${1:-$repo/build/bench}"
songs="${SONGS:-20000}"
pictures="${PICTURES:-5000}"

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABFERRO_SANITIZE=OFF \
    -DTABFERRO_TESTS=OFF >/dev/null
fi
ninja -C "$build" -j2 tabferro-fixture tabferro-dump >/dev/null
bin="$build/stage/bin"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
device="$work/device"
"$bin/tabferro-fixture" --out "$device" --songs "$songs" --pictures "$pictures"
db="$device/iTunes_Control/iTunes/MediaLibrary.sqlitedb"

# The library's own configuration: this device only, nothing of the machine.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/korv-device"
printf '[devices]\nscan-mounts=false\nfolders=%s\n' "$device" >"$XDG_CONFIG_HOME/korv-device/devices.conf"

library="$bin/tabferro-dump --quiet $device all"
library_read="$bin/tabferro-dump --quiet $device info"
shell="sqlite3 -readonly $db"
# Every file of the device, stated: the media the lists name, and more.
find_files="find $device -type f -printf '%s %T@\\n'"

# The pictures alone: a device with no other media, read by the library,
# against exiv2 reading the same files' DateTimeOriginal.
photos="$work/photos"
"$bin/tabferro-fixture" --out "$photos" --preset empty --pictures "$pictures" >/dev/null
find "$photos" -type f \( -iname '*.jpg' -o -iname '*.jpeg' -o -iname '*.heic' -o -iname '*.png' \) \
  | sort >"$work/pictures.txt"

echo "Device: $songs songs, $pictures pictures ($(du -sh "$device" | cut -f1))"
echo "Check: $($bin/tabferro-dump --quiet "$device" music | grep -c '<key>title</key>') songs listed," \
  "$(sqlite3 -readonly "$db" <"$here/queries.sql" | wc -l) rows from the shell," \
  "$(sh -c "$find_files" | wc -l) files stated by find"
echo "Pictures: $(wc -l <"$work/pictures.txt") files;" \
  "$(xargs -d '\n' exiv2 -q -g Exif.Photo.DateTimeOriginal -Pv <"$work/pictures.txt" | wc -l)" \
  "dates from exiv2, $($bin/tabferro-dump --quiet "$photos" camera-roll | grep -c '<key>time</key>')" \
  "from the library"
echo

hyperfine --style basic --warmup 2 --min-runs 10 --export-json "$work/times.json" \
  -n "sqlite3 shell, same queries, + find" "$shell <$here/queries.sql >/dev/null; $find_files >/dev/null" \
  -n "library: read all, print the information" "$library_read >/dev/null" \
  -n "library: read all, print all as XML" "$library >/dev/null"

hyperfine --style basic --warmup 2 --min-runs 10 --export-json "$work/pictures.json" \
  -n "exiv2, DateTimeOriginal" "xargs -d '\n' exiv2 -q -g Exif.Photo.DateTimeOriginal -Pv <$work/pictures.txt >/dev/null" \
  -n "library: the pictures' list" "$bin/tabferro-dump --quiet $photos camera-roll >/dev/null"

python3 - "$work" <<'PY'
import json, os, sys
def table(name):
    return {x["command"]: x["mean"] for x in json.load(open(os.path.join(sys.argv[1], name)))["results"]}
for name, goal in (("times.json", 2.0), ("pictures.json", 1.5)):
    r = table(name)
    base = next(iter(r.values()))
    print()
    for command, mean in r.items():
        print(f"{command:45s} {mean*1000:8.1f} ms   {mean/base:5.2f} x")
    print(f"goal for the library's read: at most {goal} x the first line")
PY

peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
echo
echo "Peak memory (kB): shell $(peak sh -c "$shell <$here/queries.sql")," \
  "library all $(peak $library), library information $(peak $library_read)"
