#!/usr/bin/env bash
# Builds the release binary and runs the benchmark against cmp -s, diff -q,
# xxhsum and b3sum, which it installs where missing. Needs about 3 GiB of room
# in the temporary folder ($TMPDIR, else /tmp), 19 GiB for the 8 GiB pairs,
# which it empties again; the cold runs mean most on a disk's file system
# (ext4), not tmpfs. Takes some twenty minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
KORVELLO_BENCH=1 "$root/scripts/deps.sh"
cmake -S "$root" --preset release >/dev/null
cmake --build "$root/build-release" -j2 --target korvello readfloor maxrss korvello_bench >/dev/null
bin=$root/build-release/bin
"$bin/korvello_bench" "$bin/korvello" "$bin/readfloor" "$bin/maxrss"
echo
echo "Two devices of different speeds:"
"$root/bench/throttled.sh" "$bin/korvello"
