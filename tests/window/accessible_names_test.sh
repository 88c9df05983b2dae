#!/usr/bin/env bash
# The controls the program draws itself (the title bar's boxes, the menu
# titles, the tool strip's buttons, Refresh) are named for screen readers in
# the current language: read through AT-SPI, on a session bus and an
# accessibility bus of the test's own, as Orca would read them. Runs under
# Xvfb; argument: the staged bin folder.
set -u
bin=$1
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- bash "$0" "$@"
fi
work=$(mktemp -d /tmp/tabferro-accessible-XXXXXX)
. "$(dirname "$0")/program_session.sh"
unset NO_AT_BRIDGE GTK_A11Y
printf '[devices]\nscan-mounts=false\nusb=false\n' > "$XDG_CONFIG_HOME/korv-device/devices.conf"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
pid=
trap 'kill $pid "$bus" 2> /dev/null; wait 2> /dev/null; rm -rf "$work"' EXIT

# Starts the program in the language of code $1, checks the ROLE=NAME pairs
# that follow, and closes it.
check() {
  local code=$1
  shift
  local data="$HOME/Documents/Velorin files/$title"
  mkdir -p "$data"
  echo "$code" > "$data/language.txt"
  "$bin/tabferro" > "$work/out.log" 2>&1 &
  pid=$!
  /usr/bin/python3 "$(dirname "$0")/accessible_names.py" tabferro "$@" ||
    fail "language $code: the names above were not read"
  kill "$pid"
  wait "$pid" 2> /dev/null
}

check 58 "push button=Minimize" "push button=Maximize" "push button=Close" \
  "menu bar=" "menu=File" "menu=Edit" "menu=Advanced" "menu=Help" \
  "push button=Export" "push button=List View" "push button=Filter View" \
  "push button=Refresh" "text=Search"
check 89 "push button=Minimieren" "push button=Maximieren" "push button=Schließen" \
  "menu=Datei" "menu=Bearbeiten" "menu=Erweitert" "menu=Hilfe" \
  "push button=Exportieren" "push button=Listenansicht" "push button=Filteransicht" \
  "push button=Aktualisieren"

[ "$failures" -eq 0 ] && echo "accessible names test passed"
exit "$failures"
