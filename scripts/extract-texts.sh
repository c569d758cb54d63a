#!/usr/bin/env bash
# Writes the template of every text the user reads to OUTPUT (a .pot): the
# code's Tr, TrN, TrC and TrNoop calls, the resource script's dialogs and
# menu, the desktop entry, the AppStream metainfo and the file managers'
# items.
#   extract-texts.sh OUTPUT
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$1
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
