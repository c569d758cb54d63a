#!/usr/bin/env bash
# Extracts the templates of every text into po/korvello.pot (the program's)
# and po/doc/korvello-doc.pot (the documents'), and merges them into each
# language's po/LL.po and po/doc/LL.po: new texts come in empty, changed ones
# marked fuzzy for the translator to look at, gone ones kept at the end as
# obsolete.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$root/po/doc"
"$root/scripts/extract-texts.sh" "$root/po"
mv "$root/po/korvello-doc.pot" "$root/po/doc/korvello-doc.pot"
while read -r language; do
  [[ -z "$language" || "$language" == \#* ]] && continue
  for kind in program documents; do
    if [[ $kind == program ]]; then
      template=$root/po/korvello.pot
      po=$root/po/$language.po
    else
      template=$root/po/doc/korvello-doc.pot
      po=$root/po/doc/$language.po
    fi
    if [[ -f "$po" ]]; then
      msgmerge --quiet --update --backup=none "$po" "$template"
    else
      msginit --no-translator --locale="$language.UTF-8" --input="$template" --output-file="$po"
    fi
  done
done <"$root/po/LINGUAS"

