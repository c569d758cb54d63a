#!/usr/bin/env bash
# Formats the C++ sources by .clang-format; with --check, changes nothing and
# fails when a source is not formatted, naming it. Exit status 2: no
# clang-format, or no checkout to take the sources from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
format=$(command -v clang-format-14 || command -v clang-format || true)
[[ -n "$format" ]] || { echo "clang-format is not installed" >&2; exit 2; }
cd "$root"
# The sources are the checkout's; outside one there is nothing to go by.
git rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout" >&2; exit 2; }
mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if [[ "${1:-}" == --check ]]; then
  "$format" --dry-run --Werror "${sources[@]}"
else
  "$format" -i "${sources[@]}"
fi
