#!/usr/bin/env bash
# Builds the release binary and runs the benchmark against cmp -s. Needs about
# 3.1 GiB of room in the temporary folder ($TMPDIR, else /tmp), which it empties
# again; the cold run means most on a disk's file system (ext4), not tmpfs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" --preset release >/dev/null
cmake --build "$root/build-release" -j2 --target korvello readfloor maxrss korvello_bench >/dev/null
bin=$root/build-release/bin
"$bin/korvello_bench" "$bin/korvello" "$bin/readfloor" "$bin/maxrss"
echo
echo "9. Two devices of different speeds:"
"$root/bench/throttled.sh" "$bin/korvello"
