#!/usr/bin/env bash
# Extracts the template of every text into po/korvello.pot and merges it into
# each language's po/LL.po: new texts come in empty, changed ones marked
# fuzzy for the translator to look at, gone ones kept at the end as obsolete.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/extract-texts.sh" "$root/po/korvello.pot"
while read -r language; do
  [[ -z "$language" || "$language" == \#* ]] && continue
  if [[ -f "$root/po/$language.po" ]]; then
    msgmerge --quiet --update --backup=none "$root/po/$language.po" "$root/po/korvello.pot"
  else
    msginit --no-translator --locale="$language.UTF-8" --input="$root/po/korvello.pot" \
      --output-file="$root/po/$language.po"
  fi
done <"$root/po/LINGUAS"
