#!/usr/bin/env bash
# The catalogues are complete and sound, and the check notices when one is
# not: a text missing, a fuzzy one, a broken placeholder.
set -euo pipefail
check="$1/scripts/update-translations"
language="$1/resources/Language"

"$check" --check "$language"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
expect_failure() {  # description, sed expression applied to de.po
  rm -rf "$work/Language" && cp -r "$language" "$work/Language"
  sed -i "$2" "$work/Language/de.po"
  if "$check" --check "$work/Language" 2>/dev/null; then
    echo "FAIL: not noticed: $1" >&2
    exit 1
  fi
}
expect_failure "a text without translation" '0,/^msgstr "..*"$/s//msgstr ""/'
expect_failure "a fuzzy translation" '0,/^msgid "Music"$/s//#, fuzzy\nmsgid "Music"/'
expect_failure "a placeholder lost" '0,/^msgstr "\(.*\)%s\(.*\)"$/s//msgstr "\1\2"/'
expect_failure "a text missing from the template" '0,/^msgid "Quit"$/s//msgid "Quit!"/'
echo "catalogues complete"
