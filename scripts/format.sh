#!/usr/bin/env bash
# Formats the C++ sources by .clang-format; with --check, changes nothing and
# fails when a source is not formatted, naming it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
format=$(command -v clang-format-14 || command -v clang-format || true)
[[ -n "$format" ]] || { echo "clang-format is not installed" >&2; exit 2; }
cd "$root"
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if [[ "${1:-}" == --check ]]; then
  "$format" --dry-run --Werror "${sources[@]}"
else
  "$format" -i "${sources[@]}"
fi
