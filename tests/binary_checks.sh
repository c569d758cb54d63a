#!/bin/sh
# Checks on the built binaries.
#   binary_checks.sh no-qt KORVELLO
#       korvello's dynamic dependencies name no Qt library, so a command-line
#       run loads none.
#   binary_checks.sh exports KORVELLO MODULE
#       every symbol the GUI module takes from its host is one korvello exports.
#   binary_checks.sh system-dlls OBJDUMP KORVELLO_EXE
#       the Windows program imports only DLLs that every Windows has: the C
#       and C++ runtimes and winpthread are linked in.
set -eu
case "$1" in
system-dlls)
  dlls=$("$2" -p "$3" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
  echo "$dlls"
  [ -n "$dlls" ] || { echo "no imports found in $3" >&2; exit 1; }
  for dll in $dlls; do
    case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | shell32.dll | comdlg32.dll | comctl32.dll | \
      version.dll | advapi32.dll | ole32.dll | msvcrt.dll) ;;
    *)
      echo "imports a DLL that is not the system's: $dll" >&2
      exit 1
      ;;
    esac
  done
  ;;
no-qt)
  needed=$(readelf -d "$2" | grep NEEDED || true)
  echo "$needed"
  if echo "$needed" | grep -qi qt; then
    echo "korvello links a Qt library" >&2
    exit 1
  fi
  ;;
exports)
  # A sanitizer's runtime answers for the C library, unversioned: nothing to
  # tell apart there.
  if readelf -d "$3" | grep -q 'libasan'; then
    echo "sanitizer build: skipped"
    exit 77
  fi
  # Undefined symbols without a version come from the host; the rest from
  # the libraries the module names.
  missing=0
  for symbol in $(nm -D --undefined-only "$3" | awk '$1 == "U" && $2 !~ /@/ { print $2 }'); do
    if ! nm -D --defined-only "$2" | awk '{ print $3 }' | grep -qx "$symbol"; then
      echo "not exported by korvello: $(echo "$symbol" | c++filt)" >&2
      missing=1
    fi
  done
  exit $missing
  ;;
*)
  echo "usage: $0 no-qt KORVELLO | exports KORVELLO MODULE" >&2
  exit 2
  ;;
esac
