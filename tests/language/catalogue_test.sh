#!/usr/bin/env bash
# The catalogues are complete and sound, and the check notices when one is
# not: a text missing, a fuzzy one, a broken placeholder.
set -euo pipefail
check="$1/scripts/update-translations"
language="$1/resources/Language"

"$check" --check "$language"

# Each menu title has one mnemonic letter ("&"), in every language, and
# no two titles of the bar share one: Alt and the letter opens one menu.
mnemonics_unique() {
  awk '
    /^msgid "&(File|Edit|Advanced|Help)"$/ { title = 1; next }
    title && /^msgstr / {
      title = 0
      text = substr($0, 9, length($0) - 9)
      marks = gsub(/&/, "&", text)
      letter = toupper(substr(text, index(text, "&") + 1, 1))
      if (marks != 1 || letter == "" || seen[letter]++) bad = 1
      titles++
    }
    END { exit !(titles == 4 && !bad) }' "$1"
}
for catalogue in "$language"/*.po; do
  mnemonics_unique "$catalogue" || {
    echo "FAIL: $catalogue: the menu titles lack a mnemonic or share one" >&2
    exit 1
  }
done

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
cp "$language/de.po" "$work/shared.po"
sed -i 's/^msgstr "&Hilfe"$/msgstr "\&Datenhilfe"/' "$work/shared.po"
if mnemonics_unique "$work/shared.po"; then
  echo "FAIL: not noticed: two menu titles sharing a mnemonic" >&2
  exit 1
fi
echo "catalogues complete"
