#!/usr/bin/env bash
# Reading a whole device (device list, information, all eleven lists) with
# the device library, against the sqlite3 shell running the same queries on
# the same MediaLibrary.sqlitedb. Run by hand:
#   bench/device_read/run.sh [BUILD_DIR]
# BUILD_DIR defaults to build/bench, configured as a release build without
# sanitizers. Prints hyperfine's table, the ratio and the peak memory.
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

echo "Device: $songs songs, $pictures pictures ($(du -sh "$device" | cut -f1))"
echo "Check: $($bin/tabferro-dump --quiet "$device" music | grep -c '<key>title</key>') songs listed," \
  "$(sqlite3 -readonly "$db" <"$here/queries.sql" | wc -l) rows from the shell"
echo

hyperfine --warmup 2 --min-runs 10 --export-json "$work/times.json" \
  -n "sqlite3 shell, same queries" "$shell <$here/queries.sql >/dev/null" \
  -n "library: read all, print all as XML" "$library >/dev/null" \
  -n "library: read all, print the information" "$library_read >/dev/null"

python3 - "$work/times.json" <<'PY'
import json, sys
r = {x["command"]: x["mean"] for x in json.load(open(sys.argv[1]))["results"]}
base = r["sqlite3 shell, same queries"]
print()
for name, mean in r.items():
    print(f"{name:45s} {mean*1000:8.1f} ms   {mean/base:5.2f} x the shell")
PY

peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'; }
echo
echo "Peak memory (kB): shell $(peak sh -c "$shell <$here/queries.sql")," \
  "library all $(peak $library), library information $(peak $library_read)"
