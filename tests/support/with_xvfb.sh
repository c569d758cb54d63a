#!/bin/sh
# Runs a command on an X server of its own (Xvfb, on the first free display),
# and stops the server after it. Skips (77) where there is no Xvfb.
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb here"; exit 77; }
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$fifo" >/dev/null 2>&1 </dev/null &
server=$!
read -r display <"$fifo"
rm -f "$fifo"
DISPLAY=":$display" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit "$status"
