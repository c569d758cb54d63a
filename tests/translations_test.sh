#!/usr/bin/env bash
# The translations as the project keeps them:
#   translations_test.sh template  po/korvello.pot and po/doc/korvello-doc.pot
#                                  hold every text of the sources as they are
#                                  now (run scripts/update-translations.sh)
#   translations_test.sh complete  every language's catalogues translate every
#                                  text of the templates, none fuzzy, with the
#                                  same format directives and one mnemonic
#                                  where the English has one
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A template's texts alone: no places, no dates, in one order.
texts() { msgcat --no-location --no-wrap --sort-output "$1" | sed '/^"POT-Creation-Date:/d'; }

case "$1" in
template)
  "$root/scripts/extract-texts.sh" "$work"
  failed=0
  for template in korvello.pot doc/korvello-doc.pot; do
    if ! diff <(texts "$root/po/$template") <(texts "$work/$(basename $template)") >"$work/diff"; then
      echo "po/$template is out of date with the sources: run scripts/update-translations.sh" >&2
      cat "$work/diff" >&2
      failed=1
    fi
  done
  exit $failed
  ;;
complete)
  languages=$(grep -v '^#' "$root/po/LINGUAS")
  failed=0
  for language in $languages; do
    for po in "$root/po/$language.po" "$root/po/doc/$language.po"; do
      template=$root/po/korvello.pot
      checks=(--check --check-accelerators=\&)
      if [[ $po == */doc/* ]]; then
        template=$root/po/doc/korvello-doc.pot
        checks=(--check-format --check-header)
      fi
      if ! msgfmt "${checks[@]}" --statistics -o /dev/null "$po" 2>"$work/stats"; then
        cat "$work/stats" >&2
        failed=1
        continue
      fi
      if grep -qE "fuzzy|untranslated" "$work/stats"; then
        echo "$po: $(cat "$work/stats")" >&2
        failed=1
      fi
      # Every text of the template is in the catalogue.
      if ! msgcmp "$po" "$template" 2>"$work/missing"; then
        echo "$po lacks texts of $template:" >&2
        cat "$work/missing" >&2
        failed=1
      fi
    done
  done
  exit $failed
  ;;
*)
  echo "usage: $0 template|complete" >&2
  exit 2
  ;;
esac
