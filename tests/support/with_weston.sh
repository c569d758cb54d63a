#!/bin/sh
# Runs a command on a Wayland display of its own: a headless weston, with no
# X server and no output to show it on, listening in a private runtime folder
# made for it. The command gets WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and no
# DISPLAY. The compositor is stopped after it. Skips (77) where there is no
# weston.
command -v weston >/dev/null 2>&1 || { echo "no weston here"; exit 77; }
runtime=$(mktemp -d) || exit 1
chmod 700 "$runtime"
socket=korvello-test
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
  --idle-time=0 --no-config >"$runtime/weston.log" 2>&1 </dev/null &
server=$!
# The socket is there once the compositor listens; it ends at once when it
# can't start.
tries=0
while [ ! -S "$runtime/$socket" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 300 ]; then
    echo "weston did not start:"
    cat "$runtime/weston.log"
    kill "$server" 2>/dev/null
    rm -rf "$runtime"
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$runtime"
exit "$status"
