#!/usr/bin/env bash
# Two devices of different speeds, each file on its own, read cold: korvello
# and cmp -s against reading the slower device alone. A comparison that reads
# both devices at once takes the slower one's time; one that reads them in
# turn, the sum. Needs root (loop devices, a throttling cgroup); prints a line
# and does nothing otherwise.
#
#   throttled.sh KORVELLO
set -euo pipefail
korvello=$1
blkio=/sys/fs/cgroup/blkio
if [[ $(id -u) -ne 0 || ! -d $blkio ]] || ! command -v losetup >/dev/null; then
  echo "   (left out: needs root, loop devices and the blkio cgroup)"
  exit 0
fi
work=$(mktemp -d)
group=$blkio/korvello-bench-$$
cleanup() {
  for side in fast slow; do
    umount "$work/$side" 2>/dev/null || true
  done
  rmdir "$group" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

size_mib=32
for side in fast slow; do
  truncate -s 96M "$work/$side.img"
  mkfs.ext4 -q -F "$work/$side.img"
  mkdir "$work/$side"
  mount -o loop "$work/$side.img" "$work/$side"
done
head -c ${size_mib}M /dev/urandom >"$work/fast/file"
cp "$work/fast/file" "$work/slow/file"
sync
mkdir "$group"
device() { lsblk -no MAJ:MIN "$(findmnt -no SOURCE "$work/$1")" | tr -d ' '; }
echo "$(device fast) $((8 << 20))" >"$group/blkio.throttle.read_bps_device"
echo "$(device slow) $((4 << 20))" >"$group/blkio.throttle.read_bps_device"

# Seconds that a command takes in the group, both files dropped from the
# page cache before it.
timed() {
  for side in fast slow; do
    dd if="$work/$side/file" iflag=nocache count=0 status=none
  done
  sh -c 'echo $$ >"$1/cgroup.procs"; shift; start=$(date +%s.%N); "$@" >/dev/null
         end=$(date +%s.%N); awk "BEGIN { print $end - $start }"' sh "$group" "$@"
}
alone=$(timed cat "$work/slow/file")
mine=$(timed "$korvello" /cmd "$work/fast/file" "$work/slow/file")
peer=$(timed cmp -s "$work/fast/file" "$work/slow/file")
ratio() { awk "BEGIN { printf \"%.2f\", $1 / $alone }"; }
printf "   %d MiB on a device read at 8 MiB/s and on one at 4 MiB/s, cold:\n" $size_mib
printf "   the slower alone %.2f s   korvello %.2f s (%s times)   cmp -s %.2f s (%s times)\n" \
  "$alone" "$mine" "$(ratio "$mine")" "$peer" "$(ratio "$peer")"
printf "   (aim: 1.00 times, the slower device's time; read in turn it would be 1.50)\n"
