#!/usr/bin/env bash
# Cross-builds the Windows program into the folder given (default:
# build-windows) and runs its suites under Wine, in a Wine prefix inside that
# folder, through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-$root/build-windows}
cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j2

export WINEDEBUG=-all WINEPREFIX="$dir/wineprefix"
# One Wine server for the whole run, so that Wine's own background processes
# start once, here, away from the tests' output (CTest would wait for them to
# let go of it), rather than again after each idle gap. It is stopped again
# however the run ends. The first start makes the prefix, some 15 s.
[[ -f "$WINEPREFIX/system.reg" ]] || echo "Making the Wine prefix in $WINEPREFIX" >&2
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i >/dev/null 2>&1
(cd "$dir" && ctest -j2 --output-on-failure --timeout 300)
