#!/bin/sh
# The Windows packages, checked as a user gets them.
#   windows_package_test.sh zip BUILD_DIR OUT_DIR
#       cpack -G ZIP into OUT_DIR: the zip holds Korvello.exe, the Windows
#       help page and LICENSE.txt
#   windows_package_test.sh install TEST_PROGRAM
#       runs the installer's test program under Wine, in a Wine prefix made
#       for the run and removed after it
set -eu
mode=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

case "$mode" in
zip)
  build=$2
  out=$3
  rm -rf "$out"
  cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
  set -- "$out"/Korvello-*-windows-x64.zip
  [ -f "$1" ] || fail "no zip in $out"
  mkdir "$out/unpacked"
  (cd "$out/unpacked" && cmake -E tar xf "$1")
  folder=$(basename "$1" .zip)
  for file in Korvello.exe Korvello.htm LICENSE.txt; do
    [ -f "$out/unpacked/$folder/$file" ] || fail "the zip holds no $folder/$file"
  done
  page=$out/unpacked/$folder/Korvello.htm
  grep -q '%ERRORLEVEL%' "$page" || fail "the zip's Korvello.htm is not the Windows page"
  ! grep -qw 232 "$page" || fail "the zip's Korvello.htm names 232"
  echo "$1 holds the program, the Windows help page and the licence"
  ;;
install)
  program=$2
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/korvello-installer-XXXXXX")
  export WINEPREFIX="$prefix" WINEDEBUG=-all
  # No offer to install Wine's Mono or Gecko into the new prefix.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  trap 'wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; rm -rf "$prefix"' EXIT
  # The prefix's Wine server and Wine's own background processes start here,
  # away from the test's output: CTest waits for whoever holds it.
  wineserver -p >/dev/null 2>&1
  wineboot -i >/dev/null 2>&1
  wine "$program"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
