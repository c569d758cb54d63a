#!/bin/sh
# The installed documents, checked with the tools that read them.
#   docs_test.sh man PAGE                    renders with no warning
#   docs_test.sh translated-man PAGE         a translated page (UTF-8) renders
#                                            on a terminal with no warning
#   docs_test.sh appstream METAINFO DESKTOP  appstreamcli validate passes
# Exits 77 (skipped) when no tool for the check is installed.
set -eu
mode=$1
shift
ran=0
check() {
  # Runs the command; any output at all is a finding.
  ran=1
  output=$("$@" 2>&1) || { echo "$output"; echo "FAIL: $*" >&2; exit 1; }
  if [ -n "$output" ]; then
    echo "$output"
    echo "FAIL: $* is not silent" >&2
    exit 1
  fi
  echo "ok: $*"
}
have() { command -v "$1" >/dev/null 2>&1; }

case "$mode" in
man)
  page=$1
  if have man; then
    # man-db's own warnings, as `man --warnings -l` shows them.
    ran=1
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || { echo "$warnings"; echo "FAIL: man --warnings" >&2; exit 1; }
    echo "ok: man --warnings -l"
  fi
  if have groff; then check groff -ww -man -z -rCHECKSTYLE=3 "$page"; fi
  if have mandoc; then check mandoc -T lint "$page"; fi
  ;;
translated-man)
  page=$1
  if have man; then
    ran=1
    warnings=$(LANG=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
    [ -z "$warnings" ] || { echo "$warnings"; echo "FAIL: man --warnings" >&2; exit 1; }
    echo "ok: man --warnings -l"
  fi
  if have groff; then check groff -k -Tutf8 -ww -man -z "$page"; fi
  ;;
appstream)
  if have appstreamcli; then
    ran=1
    appstreamcli validate --no-net --pedantic "$1" || { echo "FAIL: appstreamcli validate" >&2; exit 1; }
  fi
  if have desktop-file-validate; then check desktop-file-validate "$2"; fi
  ;;
*)
  echo "unknown mode $mode" >&2
  exit 1
  ;;
esac
[ "$ran" = 1 ] || { echo "skipped: no tool to check with"; exit 77; }
