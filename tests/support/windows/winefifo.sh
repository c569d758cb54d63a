#!/bin/sh
# A FIFO that a writer holds open and never feeds, under the device name COM9
# of the run's Wine prefix: a device that no open refuses (it answers as no
# console or serial port), whose reads Wine waits for in the reading process
# itself, beyond the reach of CancelSynchronousIo.
#   winefifo.sh up DIR      makes DIR/fifo, starts its writer, links COM9 to it
#   winefifo.sh down DIR    stops the writer and takes the FIFO and link away
# Skips (77) outside a run under Wine (no WINEPREFIX).
set -eu
mode=$1
dir=$2
[ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX/dosdevices" ] || {
  echo "no Wine prefix"
  exit 77
}
link=$WINEPREFIX/dosdevices/com9
stop() {
  if [ -f "$dir/writer.pid" ]; then
    kill "$(cat "$dir/writer.pid")" 2>/dev/null || true
    rm -f "$dir/writer.pid"
  fi
  if [ -L "$link" ] && [ "$(readlink "$link")" = "$dir/fifo" ]; then
    rm -f "$link"
  fi
  rm -f "$dir/fifo"
}
case "$mode" in
up)
  stop
  mkdir -p "$dir"
  mkfifo "$dir/fifo"
  # Open for reading and writing, the open does not wait for a reader; the
  # writer lets go of the run's output, which CTest waits on.
  sleep infinity <>"$dir/fifo" >/dev/null 2>&1 &
  echo $! >"$dir/writer.pid"
  ln -sfn "$dir/fifo" "$link"
  echo "COM9 is $dir/fifo, held by process $(cat "$dir/writer.pid")"
  ;;
down)
  stop
  ;;
*)
  echo "usage: $0 up|down DIR" >&2
  exit 2
  ;;
esac
