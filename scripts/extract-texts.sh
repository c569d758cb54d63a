#!/usr/bin/env bash
# Writes the templates of every text the user reads into FOLDER:
# korvello.pot, of the code's Tr, TrN, TrC and TrNoop calls, the resource
# script's dialogs and menu, the desktop entry, the AppStream metainfo and
# the file managers' items; korvello-doc.pot, of the paragraphs of each
# host's help page and of the man page.
#   extract-texts.sh FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$1/korvello.pot
folder=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
version=$(sed -n 's/^project(Korvello VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
bugs=https://github.com/korvello/korvello/issues
find app ui compare platform version \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort >"$work/sources"
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=TrN:1,2 \
  --keyword=TrC:1c,2 --keyword=TrNoop --add-comments=TRANSLATORS: --sort-by-file \
  --package-name=Korvello --package-version="$version" --msgid-bugs-address="$bugs" --force-po \
  --files-from="$work/sources" --output="$work/code.pot"
python3 tools/rctranslate.py extract ui/korvello.rc.in "$work/resources.pot"
xgettext --from-code=UTF-8 --language=Desktop --keyword= --keyword=Name --keyword=GenericName \
  --keyword=Comment --keyword=Keywords --output="$work/desktop.pot" \
  ui/io.github.korvello.korvello.desktop packaging/filemanagers/korvello-compare.desktop \
  packaging/filemanagers/korvello-compare.nemo_action
xgettext --from-code=UTF-8 --output="$work/metainfo.pot" \
  packaging/io.github.korvello.korvello.metainfo.xml
xgettext --from-code=UTF-8 --language=Python --keyword= --keyword=_ \
  --output="$work/python.pot" packaging/filemanagers/korvello_compare.py
# The code's header first; a text found in several places once.
msgcat --use-first --sort-by-file --output-file="$output" "$work/code.pot" \
  "$work/resources.pot" "$work/desktop.pot" "$work/metainfo.pot" \
  $( [ -s "$work/python.pot" ] && echo "$work/python.pot" )

# The documents, through po4a: each host's help page, and the man page.
for host in linux windows; do
  name=$([[ $host == linux ]] && echo korvello.htm || echo Korvello.htm)
  cmake -DHOST=$host -DSOURCE="$root/app/korvello.htm.in" -DOUTPUT="$work/$name" \
    -P "$root/cmake/helppage.cmake"
done
cp "$root/app/korvello.1" "$work/korvello.1"
cat >"$work/po4a.cfg" <<CONFIG
[po4a_paths] $folder/korvello-doc.pot
[options] opt:"-M UTF-8" opt:"-L UTF-8" opt:"-o untranslated=<style>" opt:"--package-name Korvello" opt:"--msgid-bugs-address $bugs"
[type: xhtml] korvello.htm
[type: xhtml] Korvello.htm
[type: man] korvello.1
CONFIG
# (It says, each time, that this writes no translation: none is asked for.)
(cd "$work" && po4a --no-translations --quiet po4a.cfg 2>&1 | grep -v "No PO file provided" >&2 || true)
