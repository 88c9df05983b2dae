#!/usr/bin/env bash
# tabferro-cli runs on a headless backup server: nothing it loads, directly
# or through another library, may be GTK, GDK or X (nor wxWidgets' GUI part,
# which brings them). gdk-pixbuf, an image library libgpod uses, is neither.
#   links_no_gui_test.sh PATH_TO_TABFERRO_CLI
set -euo pipefail
program="$1"
libraries="$(ldd "$program")"
# A run of ldd that lists nothing would pass anything.
if ! grep -q 'libwx_baseu' <<<"$libraries"; then
  echo "ldd did not list the libraries of $program:" >&2
  echo "$libraries" >&2
  exit 1
fi
gui="$(grep -E 'lib(gtk|gdk-|X11|Xext|xcb|wayland|wx_gtk)' <<<"$libraries" || true)"
if [ -n "$gui" ]; then
  echo "tabferro-cli loads GUI libraries:" >&2
  echo "$gui" >&2
  exit 1
fi
echo "tabferro-cli loads no GUI library."
