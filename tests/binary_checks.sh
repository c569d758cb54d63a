#!/bin/sh
# Checks on the built binaries.
#   binary_checks.sh no-qt KORVELLO
#       korvello's dynamic dependencies name no Qt library, so a command-line
#       run loads none.
#   binary_checks.sh boundary KORVELLO MODULE
#       the GUI module exports one C function and takes nothing from korvello,
#       which exports nothing: all that crosses is what that function passes.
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
boundary)
  exported=$(nm -D --defined-only "$3" | awk '$2 ~ /[TDBVW]/ { print $3 }')
  echo "the module exports: $exported"
  if [ "$exported" != "korvello_gui_start" ]; then
    echo "the module exports more than korvello_gui_start" >&2
    exit 1
  fi
  own=$(nm -D --defined-only "$2" | awk '$2 ~ /[TDBVW]/ { print $3 }' | grep -v '^_' || true)
  if [ -n "$own" ]; then
    echo "korvello exports: $own" >&2
    exit 1
  fi
  # Every symbol the module takes comes with the version of the library it
  # names (C library, C++ runtime, Qt), none from the executable; a
  # sanitizer's runtime answers unversioned.
  if ! readelf -d "$3" | grep -q 'libasan'; then
    loose=$(nm -D --undefined-only "$3" | awk '$1 == "U" && $2 !~ /@/ { print $2 }' |
      grep -v '^_ITM_\|^__gmon_start__$' || true)
    if [ -n "$loose" ]; then
      echo "the module takes from its host: $(echo "$loose" | c++filt)" >&2
      exit 1
    fi
  fi
  ;;
*)
  echo "usage: $0 no-qt KORVELLO | boundary KORVELLO MODULE | system-dlls OBJDUMP EXE" >&2
  exit 2
  ;;
esac
