#!/bin/sh
# The Debian package, built from this build folder and checked as a user gets it.
#   package_test.sh build BUILD_DIR OUT_DIR   cpack -G DEB into OUT_DIR
#   package_test.sh run OUT_DIR               unpack it and run what it holds
#   package_test.sh lint OUT_DIR              lintian: no error, no warning
# Exits 77 (skipped) when a tool it needs is missing.
set -eu
mode=$1
need() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
  done
}
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
package() {
  set -- "$1"/korvello_*.deb
  [ -f "$1" ] || fail "no package in $(dirname "$1")"
  echo "$1"
}

case "$mode" in
build)
  need cpack dpkg-deb dpkg-shlibdeps file
  rm -rf "$3"
  cpack -G DEB --config "$2/CPackConfig.cmake" -B "$3"
  package "$3"
  ;;
run)
  need dpkg-deb
  deb=$(package "$2")
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  dpkg-deb -x "$deb" "$work/root"
  fields=$(dpkg-deb -f "$deb" Section Recommends Suggests Depends)
  for field in 'Section: utils' 'Recommends: xdg-utils, libqt6svg6, qt6-wayland' \
      'Suggests: python3-nautilus' \
      'Depends: libc6'; do
    echo "$fields" | grep -q "^$field" || fail "control: no '$field' in: $fields"
  done
  for file in usr/bin/korvello usr/lib/korvello/libkorvello_gui.so \
      usr/share/doc/korvello/korvello.htm usr/share/doc/korvello/copyright \
      usr/share/doc/korvello/changelog.gz usr/share/man/man1/korvello.1.gz \
      usr/share/applications/io.github.korvello.korvello.desktop \
      usr/share/metainfo/io.github.korvello.korvello.metainfo.xml \
      usr/share/kio/servicemenus/korvello-compare.desktop \
      usr/share/nautilus-python/extensions/korvello_compare.py \
      usr/share/nemo/actions/korvello-compare.nemo_action; do
    [ -f "$work/root/$file" ] || fail "the package holds no $file"
  done

  korvello=$work/root/usr/bin/korvello
  export DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=
  version=$("$korvello" --version) || fail "--version ended with $?"
  echo "$version"
  echo "$version" | head -n 1 | grep -qx "Korvello Version $(dpkg-deb -f "$deb" Version)" ||
    fail "--version: $version"
  echo "$version" | grep -q '^License MIT' || fail "--version has no licence line"

  printf 'same' >"$work/a"
  printf 'same' >"$work/b"
  printf 'other' >"$work/c"
  for case in "a b 0" "a c 232" "a gone 2"; do
    set -- $case
    status=0
    "$korvello" /cmd "$work/$1" "$work/$2" || status=$?
    [ "$status" = "$3" ] || fail "/cmd $1 $2 ended with $status, not $3"
  done

  # /doc finds the installed help page from the executable's own folder.
  mkdir "$work/stubs"
  printf '#!/bin/sh\nprintf "%%s" "$1" > "%s/opened"\n' "$work" >"$work/stubs/xdg-open"
  chmod +x "$work/stubs/xdg-open"
  PATH=$work/stubs:$PATH "$korvello" /doc || fail "/doc ended with $?"
  for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -f "$work/opened" ] && break
    sleep 0.2
  done
  [ "$(cat "$work/opened")" = "$work/root/usr/share/doc/korvello/korvello.htm" ] ||
    fail "/doc opened '$(cat "$work/opened" 2>/dev/null)'"

  # The window opens: the executable found its module in lib/korvello/. It
  # stays open until the time limit ends it (status 124).
  status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$korvello" "$work/a" "$work/b" 2>"$work/err" || status=$?
  [ "$status" = 124 ] || fail "the window did not stay open (status $status): $(cat "$work/err")"
  echo "the unpacked korvello runs"
  ;;
lint)
  need lintian
  deb=$(package "$2")
  status=0
  report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
  # Its note on being run as root, as CI runs it, is no finding.
  echo "$report" | grep -v 'running with root privileges' || true
  [ "$status" = 0 ] || fail "lintian reports errors or warnings"
  echo "lintian: no error, no warning"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
