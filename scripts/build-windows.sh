#!/usr/bin/env bash
# Cross-builds the Windows program into the folder given (default:
# build-windows) and runs its suites under Wine, in a Wine prefix inside that
# folder, through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$(realpath -m "${1:-$root/build-windows}")
"$root/scripts/build.sh" windows "$dir"

export WINEDEBUG=-all WINEPREFIX="$dir/wineprefix"
xvfb=""
stop() {
  wineserver -k 2>/dev/null || true
  if [[ -n "$xvfb" ]]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
}
trap stop EXIT

# The window's test needs a display, and Wine takes the one its first process
# found for the whole session. Without one (CI), a virtual X server on the
# first free display number serves the run and is stopped with it.
if [[ -z "${DISPLAY:-}" ]]; then
  rm -f "$dir/xvfb-display"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$dir/xvfb-display" \
    >/dev/null 2>&1 </dev/null &
  xvfb=$!
  for _ in $(seq 100); do
    [[ -s "$dir/xvfb-display" ]] && break
    sleep 0.1
  done
  [[ -s "$dir/xvfb-display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$dir/xvfb-display")"
fi

# One Wine server for the whole run, so that Wine's own background processes
# start once, here, away from the tests' output (CTest would wait for them to
# let go of it), rather than again after each idle gap. It is stopped again
# however the run ends. The first start makes the prefix, some 15 s.
[[ -f "$WINEPREFIX/system.reg" ]] || echo "Making the Wine prefix in $WINEPREFIX" >&2
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
wineboot -i >/dev/null 2>&1
(cd "$dir" && ctest -j2 --output-on-failure --timeout 300)
