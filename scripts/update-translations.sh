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

# The documents: each host's help page and the man page, through po4a.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for host in linux windows; do
  name=$([[ $host == linux ]] && echo korvello.htm || echo Korvello.htm)
  cmake -DHOST=$host -DSOURCE="$root/app/korvello.htm.in" -DOUTPUT="$work/$name" \
    -P "$root/cmake/helppage.cmake"
done
cp "$root/app/korvello.1" "$work/korvello.1"
mkdir -p "$root/po/doc"
{
  echo "[po4a_langs] $(grep -v '^#' "$root/po/LINGUAS" | tr '\n' ' ')"
  echo "[po4a_paths] $root/po/doc/korvello-doc.pot \$lang:$root/po/doc/\$lang.po"
  cat <<'CONFIG'
[options] opt:"-M UTF-8" opt:"-L UTF-8" opt:"-o untranslated=<style>" opt:"--package-name Korvello"
[type: xhtml] korvello.htm
[type: xhtml] Korvello.htm
[type: man] korvello.1
CONFIG
} >"$work/po4a.cfg"
(cd "$work" && po4a --no-translations --quiet po4a.cfg)
