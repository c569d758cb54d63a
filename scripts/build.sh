#!/usr/bin/env bash
# Configures with a preset of CMakePresets.json and builds into the folder
# given:  build.sh PRESET [FOLDER] [CMAKE ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=$1
shift
dir=${1:-}
[[ $# -gt 0 ]] && shift
cmake -S "$root" --preset "$preset" ${dir:+-B "$dir"} "$@" >/dev/null
cmake --build "${dir:-$root/build}" -j2
