#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
#   --fuzz      also run each fuzz target for a minute (clang, libFuzzer)
#   --sanitize  also run the whole suite again under the address and
#               undefined-behaviour sanitizers
#   --windows   also cross-build the Windows program with mingw-w64 into
#               build-windows/ and run its suites under Wine
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
fuzz=0
sanitize=0
windows=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    --sanitize) sanitize=1 ;;
    --windows) windows=1 ;;
    *) echo "usage: $0 [--fuzz] [--sanitize] [--windows]" >&2; exit 2 ;;
  esac
done

KORVELLO_TEST_TOOLS=1 KORVELLO_FUZZ=$fuzz KORVELLO_WINDOWS=$windows "$root/scripts/deps.sh"
"$root/scripts/build.sh" ci "$root/build"
(cd "$root/build" && ctest -j2 --output-on-failure --timeout 300)

if ((fuzz)); then
  "$root/scripts/fuzz.sh"
fi
if ((sanitize)); then
  echo "The whole suite again, under the sanitizers:"
  "$root/scripts/build.sh" sanitize "$root/build-sanitize"
  (cd "$root/build-sanitize" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest -j2 --output-on-failure --timeout 600)
fi
if ((windows)); then
  echo "The Windows program, built with mingw-w64 and tested under Wine:"
  "$root/scripts/build-windows.sh" "$root/build-windows"
fi
