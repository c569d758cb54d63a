#!/usr/bin/env bash
# Installs what is missing, builds the program (not the test suite), and runs
# korvello with the arguments given. Standard output is korvello's alone.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/deps.sh"
echo "Building korvello…" >&2
cmake -S "$root" --preset default >/dev/null
if ! log=$(cmake --build "$root/build" -j2 --target korvello korvello_gui 2>&1); then
  echo "$log" >&2
  echo "The build failed." >&2
  exit 1
fi
exec "$root/build/bin/korvello" "$@"
